// The same batch of states computed on 1, 2, 4 and 8 threads at once: states
// per second and the ratio to one thread, measured in one run.
#ifndef VAPLOX_BENCH_THREAD_SCALING_H
#define VAPLOX_BENCH_THREAD_SCALING_H

namespace bench {

void print_thread_scaling();

} // namespace bench

#endif
