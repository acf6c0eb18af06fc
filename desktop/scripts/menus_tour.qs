# A tour of the menus on a 1024 x 768 window, from launch: the splash, the main menu with the
# privacy notice, every activity of the ABC and 123 menus (back between them), then number 1 traced
# to its level complete screen, whose level button opens the number picker. It writes the scene as
# the notice shows into menus_tour_notice.json. Run it twice on the same --store: the second run
# shows no notice, so its first tap on play leads on at once and the taps meant for the notice fall
# into the fade; from the ABC tile on, both runs are the same.
#
#   quillory --headless --size 1024x768 --script menus_tour.qs --store store.db --trace trace.jsonl

wait 3.4                  # the splash leaves at 3 s; the notice comes 0.3 s after the main menu
dump menus_tour_notice.json
wait 0.1
tap 512 640               # play, below the notice's link: ignored while the notice shows
wait 0.5
tap 512 724               # the notice's OK: "first_run" is stored as 0
wait 0.5
tap 512 567               # play: fades to the category menu
wait 1.5

tap 288.5 384.5           # ABC: the letter music, then the ABC activity menu
wait 1.5
tap 281 238.5             # capital tracing
wait 1.2
back
wait 0.5
tap 743 238.5             # small tracing
wait 1.2
back
wait 0.5
tap 281 530               # letter matching
wait 1.5
back
wait 0.5
tap 743 530               # letter sequence
wait 1.5
back
wait 0.5
tap 55 55                 # the back button: the category menu
wait 1.5

tap 736.5 384.5           # 123: the number music, then the 123 activity menu
wait 1.5
tap 281 530.5             # number matching
wait 1.5
back
wait 0.5
tap 743 530.5             # number sequence
wait 1.5
back
wait 0.5
tap 519 238.5             # number tracing, at once without a fade
wait 0.2

drag 495 333 595 233 0.5  # number 1, stroke 1: up the flag
wait 0.25
drag 595 233 595 628 1.3  # stroke 2: down the stem
wait 1.8                  # praise, then the level complete screen drops in
tap 561.5 559.5           # its level button: the number picker
wait 1.5
tap 949.5 356             # next: page 2
wait 0.5
tap 949.5 356             # next: page 3, the last
wait 0.5
tap 92 356                # back: page 2
wait 0.5
tap 424 220               # tile 10: number tracing of 10
wait 1.2
quit
