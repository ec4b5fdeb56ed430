# Sourced by the scripts that start Windows programs under Wine.
#
# Debian's Wine has no preloader: its loader is linked at 0x7d000000, and the kernel puts the
# loader's heap at a random place in the gigabyte above it. In one start of some 4,000 the heap
# covers 0x7ffe0000, where Wine must map the data it shares with each program, and Wine ends
# the program before it runs (exit 1; "failed to map the shared user data: c0000018", shown
# only with WINEDEBUG=err+virtual). Without address randomisation the heap lies right after
# the loader: Wine, and what it starts, run so.
#
# A program started in the background is started by the command itself, not by the function,
# so that the process id the script keeps is Wine's own and ends the program.
wine_command=(setarch -R wine)
wine() { "${wine_command[@]}" "$@"; }
