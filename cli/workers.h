// Work on a block of rows shared among worker threads, each on its own
// consecutive slice; the slices' texts stay in row order, so that the result
// does not depend on the number of workers.
#ifndef VAPLOX_CLI_WORKERS_H
#define VAPLOX_CLI_WORKERS_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vaplox_cli {

// work(worker, first, last, out): rows [first, last) by worker number
// worker (0 to workers - 1), text appended to out.
using SliceWork = std::function<void(int worker, std::size_t first, std::size_t last, std::string &out)>;

// Runs work over rows [0, count); texts receives one text per slice, in
// row order.
void run_block(int workers, std::size_t count, const SliceWork &work, std::vector<std::string> &texts);

} // namespace vaplox_cli

#endif
