/* The memory and the CPU time of a process as /proc tells them, for the watchers of the
 * benchmarks. */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/types.h>

/* VmHWM (the high-water mark of the resident set) and VmRSS of a process, in KiB; -1 for what
 * cannot be read. */
struct Memory {
    long hwm_kb;
    long rss_kb;
};

inline Memory read_memory(pid_t pid) {
    char path[64];
    char line[256];
    snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
    Memory memory{-1, -1};
    FILE* file = fopen(path, "r");
    if (!file)
        return memory;
    while (fgets(line, sizeof line, file)) {
        if (strncmp(line, "VmHWM:", 6) == 0)
            memory.hwm_kb = strtol(line + 6, nullptr, 10);
        else if (strncmp(line, "VmRSS:", 6) == 0)
            memory.rss_kb = strtol(line + 6, nullptr, 10);
    }
    fclose(file);
    return memory;
}

/* The time the threads of a process have run on a CPU so far, and the time they have waited,
 * ready to run, for one (ms): the first two fields of /proc/PID/task/TID/schedstat, in
 * nanoseconds. -1 when the process cannot be read. */
struct Schedule {
    double run_ms;
    double wait_ms;
};

inline Schedule operator-(const Schedule& a, const Schedule& b) {
    return {a.run_ms - b.run_ms, a.wait_ms - b.wait_ms};
}

/* Adds the schedstat of one thread, in ns, to `run_ns` and `wait_ns`. */
inline void add_task_schedule(pid_t pid, const char* task, double* run_ns, double* wait_ns) {
    char file[320];
    snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", static_cast<int>(pid), task);
    FILE* stat = fopen(file, "r");
    if (!stat)
        return;
    unsigned long long run = 0;
    unsigned long long wait = 0;
    if (fscanf(stat, "%llu %llu", &run, &wait) == 2) {
        *run_ns += static_cast<double>(run);
        *wait_ns += static_cast<double>(wait);
    }
    fclose(stat);
}

inline Schedule read_schedule(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", static_cast<int>(pid));
    DIR* tasks = opendir(path);
    if (!tasks)
        return {-1.0, -1.0};
    double run_ns = 0.0;
    double wait_ns = 0.0;
    while (const struct dirent* task = readdir(tasks))
        if (task->d_name[0] != '.')
            add_task_schedule(pid, task->d_name, &run_ns, &wait_ns);
    closedir(tasks);
    return {run_ns / 1e6, wait_ns / 1e6};
}

/* CPU time (ms) that the threads of the process have run so far. */
inline double read_cpu_ms(pid_t pid) {
    return read_schedule(pid).run_ms;
}
