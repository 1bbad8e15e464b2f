// The cases that engineers compare steam libraries by, timed against this
// library's own h(p,T) of steam in the same run, and the worst case of every
// pair over the state grids.
#ifndef VAPLOX_BENCH_SPEED_TABLE_H
#define VAPLOX_BENCH_SPEED_TABLE_H

#include <map>
#include <string>

namespace bench {

// ns per call of each benchmark that ran (the fastest of its repetitions), by name.
using Timings = std::map<std::string, double>;

void register_speed_table();
void print_speed_table(const Timings& t);

// Times every pair call by call over its grids and prints median and worst.
void print_worst_cases();

} // namespace bench

#endif
