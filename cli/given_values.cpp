/*
 * Turns the typed assignments of a command into given values whose order is fixed by their pair.
 * given_state and given_grid follow the same steps: refuse surplus words, parse each word, then
 * let pair_of_indices settle the pair. At the end each parsed variable is matched with its place
 * in that pair, whatever order was typed.
 */
#include "given_values.h"

#include "messages.h"

namespace vaplox_cli {
namespace {

const char *example(Scope scope) { return scope == Scope::saturation ? "T=100C" : "p=10bar T=200C"; }

int needed(Scope scope) { return scope == Scope::saturation ? 1 : 2; }

} // namespace

Pair pair_of_indices(const std::vector<short> &indices, Scope scope) {
    const std::size_t count = static_cast<std::size_t>(needed(scope));
    if (indices.size() < count) throw UsageError(Msg::missing_values, example(scope), std::to_string(count));
    if (indices.size() > count) throw UsageError(Msg::too_many_values, short_name(indices[count]));
    if (scope == Scope::saturation) return saturation_pair(indices[0]);
    // Tested before pair_of, which would report a variable named twice as an unknown pair.
    if (indices[0] == indices[1]) throw UsageError(Msg::repeated_variable, short_name(indices[0]));
    return pair_of(indices[0], indices[1]);
}

GivenState given_state(const std::vector<std::string> &words, short units, Scope scope) {
    // Tested before parsing, so that the surplus word is reported as typed.
    if (words.size() > static_cast<std::size_t>(needed(scope)))
        throw UsageError(Msg::too_many_values, words[static_cast<std::size_t>(needed(scope))]);
    std::vector<Quantity> quantities;
    std::vector<short> indices;
    for (const std::string &word : words) {
        quantities.push_back(parse_assignment(word, units, scope));
        indices.push_back(quantities.back().index);
    }
    GivenState state;
    state.pair = pair_of_indices(indices, scope);
    // T before p yields the pair p,T, so the pressure goes to value[0] and the temperature to
    // value[1]; a single saturation value goes to value[0].
    for (const Quantity &quantity : quantities)
        state.value[quantity.index == state.pair.index[0] ? 0 : 1] = quantity.value;
    return state;
}

GivenGrid given_grid(const std::vector<std::string> &words, short units, Scope scope) {
    if (words.size() > static_cast<std::size_t>(needed(scope)))
        throw UsageError(Msg::too_many_values, words[static_cast<std::size_t>(needed(scope))]);
    GivenGrid grid;
    std::vector<short> indices;
    for (const std::string &word : words) {
        grid.ranges.push_back(parse_range_assignment(word, units, scope));
        indices.push_back(grid.ranges.back().index);
    }
    grid.pair = pair_of_indices(indices, scope);
    // For T before p, slot becomes {1, 0}, while ranges keeps the typed order.
    for (std::size_t k = 0; k < grid.ranges.size(); ++k)
        grid.slot[k] = grid.ranges[k].index == grid.pair.index[0] ? 0 : 1;
    return grid;
}

} // namespace vaplox_cli
