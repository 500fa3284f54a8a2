#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "file_list.h"

namespace kestrune {

// The orders a card's list can be shown in, besides the scan's own. The
// modification times are not in a FileList: the list's model reads them and
// sorts by them itself (here `modified` leaves the scan order).
enum class SortKey { name, path, size, modified };

// The rows of `files` ordered by `key`, as indexes into `files`. Names and
// paths compare without regard to ASCII letter case (then by their bytes,
// which is code-point order for Chinese); paths by folder, then by name in
// it. Rows with equal keys keep their scan order, both ways.
std::vector<std::uint32_t> sorted_rows(const FileList& files, SortKey key, bool descending);

// A shown order: the index into the files of each row.
using RowOrder = std::vector<std::uint32_t>;

// Every order of a list, made ahead: a click on a heading then only picks
// one (a descending one is put together in one pass). The scan worker makes
// them for long lists (prepare_rows).
class SortOrders {
public:
    // Without the files marked in `left_out` (the recycle bin's records,
    // which are no rows of their own), when given.
    explicit SortOrders(const FileList& files, const std::vector<bool>* left_out = nullptr);
    // The order, as sorted_rows gives it; none where memory was short.
    std::shared_ptr<const RowOrder> rows(SortKey key, bool descending) const;

private:
    // Per key, the ascending order and where each run of equal keys starts
    // in it (1): descending, the runs come the other way round, each in scan
    // order still. A quarter of the memory of both orders kept whole. Only
    // sizes keep their descending order whole as well: it is the first one
    // a click on 大小 shows.
    struct Ascending {
        std::shared_ptr<const RowOrder> rows;
        std::vector<std::uint8_t> run_starts;
    };
    static std::shared_ptr<const RowOrder> descending_of(const Ascending& made);
    std::array<Ascending, 3> orders_;
    std::shared_ptr<const RowOrder> size_descending_;
};

}  // namespace kestrune
