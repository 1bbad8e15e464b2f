/*
 * Drives blocks of rows through reading, computing, formatting and writing, with three blocks used
 * in rotation. The calling thread leads the compute stage and does the writing, while reading and
 * formatting run as asynchronous tasks. Waiting on their futures keeps reads one at a time and the
 * text in row order.
 */
#include "row_pipeline.h"

#include <future>
#include <limits>

#include "console.h"
#include "workers.h"

namespace vaplox_cli {
namespace {

// A block is read while the one before is computed and the one before that
// is written.
constexpr int blocks_in_flight = 3;

// Stops at the first text that standard output does not take, so later slices are not written
// after a gap.
bool write_all(const std::vector<std::string> &texts) {
    for (const std::string &text : texts)
        if (!write_stdout(text)) return false;
    return true;
}

} // namespace

// Values start as NaN, so a row that is not computed shows as missing. The strings are cleared in
// place, which lets a reused block keep their memory.
void RowBlock::reset(std::size_t rows, std::size_t properties) {
    count = rows;
    given.assign(2 * rows, 0.0);
    values.assign(rows * properties, std::numeric_limits<double>::quiet_NaN());
    outcomes.assign(rows, Outcome::ok);
    messages.resize(rows);
    for (std::string &message : messages) message.clear();
}

// Rows marked while reading keep their outcome and message. Only entries of rows [first, last) are
// written, so threads with separate ranges can share a block.
void compute_rows(Evaluator &evaluator, short language, RowBlock &block, std::size_t first, std::size_t last,
                  std::size_t properties) {
    for (std::size_t k = first; k < last; ++k) {
        if (block.outcomes[k] != Outcome::ok) continue;
        block.outcomes[k] = evaluator.evaluate(&block.given[2 * k], &block.values[k * properties]);
        if (block.outcomes[k] != Outcome::ok) block.messages[k] = message(language, outcome_message(block.outcomes[k]));
    }
}

RowTotals run_rows(int compute_workers, int format_workers, const RowStages &stages, Progress &progress) {
    RowTotals totals;
    RowBlock blocks[blocks_in_flight];
    std::vector<std::string> unused;
    std::future<std::vector<std::string>> texts;
    std::future<bool> reading = std::async(std::launch::async, [&] { return stages.read(blocks[0]); });
    for (int k = 0; reading.get(); k = (k + 1) % blocks_in_flight) {
        RowBlock &block = blocks[k];
        // The block after next is the one written two rounds ago: free again.
        RowBlock &next = blocks[(k + 1) % blocks_in_flight];
        // In the third round block 2 is computed and block 0 is read into. The text of block 0 was
        // collected in round two, so nothing uses it any more. With two blocks the reader would
        // overwrite the one being formatted.
        reading = std::async(std::launch::async, [&stages, &next] { return stages.read(next); });
        run_block(compute_workers, block.count,
                  [&](int worker, std::size_t first, std::size_t last, std::string &) {
                      stages.compute(worker, block, first, last);
                  },
                  unused);
        totals.rows += block.count;
        for (Outcome outcome : block.outcomes)
            if (outcome != Outcome::ok) ++totals.failed;
        // Collects the text of the block before, which must happen before the future is replaced.
        if (texts.valid() && !write_all(texts.get())) totals.written = false;
        texts = std::async(std::launch::async, [&stages, &block, format_workers] {
            std::vector<std::string> out;
            run_block(format_workers, block.count,
                      [&](int, std::size_t first, std::size_t last, std::string &slice) {
                          stages.format(block, first, last, slice);
                      },
                      out);
            return out;
        });
        progress.update(block.done);
        if (!totals.written) break;
    }
    // Each round writes the text of the round before, so the last block's text is still due here.
    if (texts.valid() && !write_all(texts.get())) totals.written = false;
    // After an early stop a read may still be filling a local block. After a normal end the future
    // is already used up.
    if (reading.valid()) reading.wait();
    return totals;
}

} // namespace vaplox_cli
