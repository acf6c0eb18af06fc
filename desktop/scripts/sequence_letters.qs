# Sequence letters: from launch to the level complete screen by touch alone.
# Written by games/tools/make_game_scripts.py from scene dumps; play it with --seed 7
# --size 1024x768 and a fresh --store.
# Names heard: sound_1_21.mp3
wait 3.5    # the splash screen
wait 0.5
tap 512.0 724.0    # accept the first-run notice
wait 0.2
tap 512.0 567.0    # play
wait 1.5
tap 288.5 384.5    # the category
wait 1.5
tap 743.0 530.0    # the game
wait 1.5
wait 4.2    # the train drives in
down 750.5 569.0    # pick up 21
move 762.75 492.25
wait 0.1
screenshot sequence_letters_mid.png
move 775.0 335.5
up 775.0 335.5    # onto the empty wagon
wait 0.3
wait 2.5
screenshot sequence_letters_done.png
quit
