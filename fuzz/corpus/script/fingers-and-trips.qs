# Two fingers, a long press, a trip to the background and a burst of back keys.
wait 3.2
tap 512 384
down 100 200
down 300 400 1
move 320 410 1
wait 0.0166667
move 110 210
up 320 410 1
wait 0.8
up 110 210
drag 10.5 20.25 900 700 0.5
background
wait 2
foreground
back
back
wait 0.05
back
dump -
