# shellcheck shell=bash
# board_controls.sh: where the controls of the final-game board stand, x y w h in client
# pixels. Both builds share them; `big` moves only the grand total (TEXT23, set by each script).
# shellcheck disable=SC2034  # used by the scripts that source this file
TEXT1=(152 96 209 57)      # first player's answer, row 1
COMMAND1=(376 112 41 33)   # its row button
TEXT2=(432 96 73 57)       # its points
TEXT13=(688 96 209 57)     # second player's answer, row 1
COMMAND8=(624 112 41 33)   # its row button
TEXT12=(536 96 73 57)      # its points
COMMAND6=(376 496 41 33)   # "Итог" of the first player
TEXT11=(432 488 73 51)     # first player's total
COMMAND13=(624 496 41 33)  # "Итог" of the second player
TEXT22=(536 488 73 51)     # second player's total
