// Rows of a table or batch, a block at a time, in stages that overlap: one
// thread reads and checks the blocks in turn, the workers compute and format
// them a chunk of rows at a time, taking the next chunk when they are done
// with one, and the calling thread writes the blocks out in order. Memory
// holds a few blocks whatever the number of rows; the text keeps the row order
// for any count of workers.
#ifndef VAPLOX_CLI_ROW_PIPELINE_H
#define VAPLOX_CLI_ROW_PIPELINE_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "evaluation.h"
#include "progress.h"

namespace vaplox_cli {

struct RowBlock {
    std::size_t first_row = 0;          // number of the first row in the whole output
    std::size_t count = 0;
    double done = 0.0;                  // work done up to this block, for the progress bar
    std::vector<std::string> records;   // input records, for a batch
    std::vector<double> given;          // given values, two a row
    std::vector<double> values;         // the properties, one set a row
    std::vector<Outcome> outcomes;      // a row read with a fault is not computed
    std::vector<std::string> messages;  // empty for a row without fault

    // Makes room for count rows of properties properties, all without fault.
    void reset(std::size_t rows, std::size_t properties);
};

struct RowStages {
    // Fills the next block (first_row, count, done and the inputs), marking
    // rows that cannot be computed; false when no row is left. Blocks are
    // read one after another, never two at once.
    std::function<bool(RowBlock &block)> read;
    // Computes rows [first, last) of the block with the worker's evaluator.
    std::function<void(int worker, RowBlock &block, std::size_t first, std::size_t last)> compute;
    // Appends the text of rows [first, last); touches no library state.
    std::function<void(const RowBlock &block, std::size_t first, std::size_t last, std::string &out)> format;
};

struct RowTotals {
    std::size_t rows = 0;
    std::size_t failed = 0;
    bool written = true; // false if standard output took not all of it
};

// Rows in a block: large enough to keep the workers busy, small enough to
// keep memory small.
constexpr std::size_t block_rows = 4096;

// The compute stage of both tables and batches: every row of [first, last)
// read without fault, by the evaluator, with the message of a failure.
void compute_rows(Evaluator &evaluator, short language, RowBlock &block, std::size_t first, std::size_t last,
                  std::size_t properties);

// Threads 0 to compute_workers - 1 call the library; the text is made by
// those and by the rest up to format_workers, whichever is free first.
RowTotals run_rows(int compute_workers, int format_workers, const RowStages &stages, Progress &progress);

} // namespace vaplox_cli

#endif
