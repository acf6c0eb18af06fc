# Matching numbers: from launch to the level complete screen by touch alone.
# Written by games/tools/make_game_scripts.py from scene dumps; play it with --seed 7
# --size 1024x768 and a fresh --store.
# Names heard: n_1.mp3 n_10.mp3 n_8.mp3 n_4.mp3
wait 3.5    # the splash screen
wait 0.5
tap 512.0 724.0    # accept the first-run notice
wait 0.2
tap 512.0 567.0    # play
wait 1.5
tap 736.5 384.5    # the category
wait 1.5
tap 281.0 530.5    # the game
wait 1.5
drag 277.5 182.5 750.0 543.5 0.5    # join 1
wait 0.3
drag 277.5 301.5 750.0 301.5 0.5    # join 10
wait 0.3
down 277.5 422.5    # a line that follows the finger
move 608.2 253.1
wait 0.2
screenshot matching_numbers_mid.png
up 608.2 253.1    # lifted short of the partner
wait 0.3
drag 277.5 422.5 750.0 180.5 0.5    # join 8
wait 0.3
drag 277.5 543.5 750.0 422.5 0.5    # join 4
wait 0.3
wait 2.5
screenshot matching_numbers_done.png
quit
