# A tour of the engine demo on a 1024 x 768 window: into the playground, drag the star, drop a
# ball, take a picture, and back home. Files are written to the working folder:
#   quillory --demo --headless --script desktop/scripts/demo.qs --trace demo-trace.jsonl
wait 0.5
tap 512 384                  # the play tile: fades to the playground
wait 1
drag 307 346 700 250 0.5     # the star, from where it starts to the upper right
wait 0.5
tap 800 600                  # a ball pops up where the finger lands
wait 0.5
screenshot demo-playground.png
dump demo-playground.json
back                         # home again
wait 0.5
dump demo-home.json
quit
