# Sequence numbers: from launch to the level complete screen by touch alone.
# Written by games/tools/make_game_scripts.py from scene dumps; play it with --seed 7
# --size 1024x768 and a fresh --store.
# Names heard: n_16.mp3
wait 3.5    # the splash screen
wait 0.5
tap 512.0 724.0    # accept the first-run notice
wait 0.2
tap 512.0 567.0    # play
wait 1.5
tap 736.5 384.5    # the category
wait 1.5
tap 743.0 530.5    # the game
wait 1.5
wait 4.2    # the train drives in
down 444.5 604.0    # pick up 16
move 609.75 509.75
wait 0.1
screenshot sequence_numbers_mid.png
move 775.0 335.5
up 775.0 335.5    # onto the empty wagon
wait 0.3
wait 2.5
screenshot sequence_numbers_done.png
quit
