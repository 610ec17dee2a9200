/* Runs one command and writes its wall time, CPU time and peak resident set to a file.
 *
 * Usage: measure RESULT_FILE COMMAND [ARG...]
 * RESULT_FILE gets one line: "exit_status wall_us user_us sys_us maxrss_kib".
 *
 * Linux carries a process's peak resident set across exec, so a child started straight from
 * a large process (the Python benchmark driver) would report at least the parent's size.
 * This small program is the parent instead; compare.py compiles it statically, which keeps
 * that floor well under a megabyte.
 */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long micros(struct timeval tv) { return tv.tv_sec * 1000000LL + tv.tv_usec; }

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: measure RESULT_FILE COMMAND [ARG...]\n");
    return 2;
  }
  struct timespec t0, t1;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  pid_t pid = fork();
  if (pid < 0) {
    perror("fork");
    return 2;
  }
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    perror(argv[2]);
    _exit(127);
  }
  int status;
  struct rusage ru;
  if (wait4(pid, &status, 0, &ru) < 0) {
    perror("wait4");
    return 2;
  }
  clock_gettime(CLOCK_MONOTONIC, &t1);
  long long wall = (t1.tv_sec - t0.tv_sec) * 1000000LL + (t1.tv_nsec - t0.tv_nsec) / 1000;
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  FILE *f = fopen(argv[1], "w");
  if (f == NULL) {
    perror(argv[1]);
    return 2;
  }
  fprintf(f, "%d %lld %lld %lld %ld\n", code, wall, micros(ru.ru_utime), micros(ru.ru_stime),
          ru.ru_maxrss);
  fclose(f);
  return 0;
}
