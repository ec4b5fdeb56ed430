# Sourced by the scripts that start Windows programs under Wine.
#
# Debian's Wine has no preloader: its loader is linked at 0x7d000000, and the kernel puts the
# loader's heap at a random place in the gigabyte above it. In one start of some 4,000 the heap
# covers 0x7ffe0000, where Wine must map the data it shares with each program, and Wine ends
# the program before it runs (exit 1; "failed to map the shared user data: c0000018", shown
# only with WINEDEBUG=err+virtual). Without address randomisation the heap lies right after
# the loader: Wine, and what it starts, run so.
wine() { setarch -R wine "$@"; }
