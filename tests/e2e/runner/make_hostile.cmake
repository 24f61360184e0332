# Writes the hostile script inputs of the runner tests into OUT: a folder named like a script, a
# script over the size limit and one with a line over the line limit.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/folder.script")
# 17 MiB of comment lines: over the 16 MiB limit.
string(REPEAT "# padding padding padding padding padding padding padding padding padding pad\n" 1024 block)
string(REPEAT "${block}" 218 big)
file(WRITE "${OUT}/too_large.script" "${big}")
# A single line of 1 MiB and one byte (a comment: only its length is wrong).
string(REPEAT "################################################################" 16384 long)
file(WRITE "${OUT}/long_line.script" "frames 1\n#${long}\nframes 1\n")
