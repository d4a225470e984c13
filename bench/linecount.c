/* The floor for reading a log: a bare C pass over the file in 64 KB reads that counts its
 * lines with memchr and prints the count. The peer of ZUVEL's month report on a log of one
 * month, which must at least read every byte of it.
 *   cc -O2 -o linecount bench/linecount.c && ./linecount LOG
 */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
    static char buffer[65536];
    if (argc != 2) {
        fprintf(stderr, "usage: linecount LOG\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        perror(argv[1]);
        return 1;
    }
    long lines = 0;
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        const char* p = buffer;
        const char* end = buffer + got;
        while ((p = memchr(p, '\n', (size_t)(end - p))) != NULL) {
            ++lines;
            ++p;
        }
    }
    if (got < 0) {
        perror(argv[1]);
        return 1;
    }
    close(fd);
    printf("%ld\n", lines);
    return 0;
}
