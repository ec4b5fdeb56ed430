// Fails at once without a word, as a program of ours that crashed while it started would: it
// notes each start in the file that its argument names, then exits with 3.
#include <cstdio>

int main(int argc, char** argv) {
    if (argc > 1) {
        if (std::FILE* starts = std::fopen(argv[1], "a")) {
            std::fputs("started\n", starts);
            std::fclose(starts);
        }
    }
    return 3;
}
