#include "file_list_sort.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>
#include <string>
#include <string_view>

#include "thread_start.h"

namespace kestrune {
namespace {

unsigned char fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

int compare_folded(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]) ? -1 : 1;
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int raw = a.compare(b);
    return raw < 0 ? -1 : raw > 0 ? 1 : 0;
}

// The first `bytes` bytes of `text`, folded, as a big-endian number: numbers
// compare as the texts' beginnings do (names hold no NUL, so a shorter
// text's zero padding sorts first).
std::uint64_t folded_prefix(std::string_view text, int bytes) {
    std::uint64_t key = 0;
    for (int i = 0; i < bytes; ++i) {
        const auto at = static_cast<std::size_t>(i);
        key = (key << 8) | (at < text.size() ? fold(text[at]) : 0u);
    }
    return key;
}

#ifdef _WIN32
constexpr char separator = '\\';
#else
constexpr char separator = '/';
#endif

// Each folder's place among all folders ordered by path. With the separator
// after each, folders order as their files' paths do ("a/b-c/x" before
// "a/b/x").
std::vector<std::uint32_t> folder_ranks(const FileList& files) {
    const std::size_t count = files.folder_count();
    std::vector<std::string> paths(count);
    for (FileList::FolderId f = 0; f < count; ++f) paths[f] = files.folder_path(f) + separator;
    std::vector<std::uint32_t> by_path(count);
    for (std::uint32_t f = 0; f < count; ++f) by_path[f] = f;
    std::sort(by_path.begin(), by_path.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = compare_folded(paths[a], paths[b]);
        return c != 0 ? c < 0 : a < b;
    });
    std::vector<std::uint32_t> rank(count);
    for (std::uint32_t place = 0; place < count; ++place) rank[by_path[place]] = place;
    return rank;
}

struct Keyed {
    std::uint64_t key;
    std::uint32_t row;
};

// A stable radix sort on the keys, lowest digit first: a handful of passes
// over the array, each in order, however the keys lie; descending by
// sorting each key's distance from the largest. Rows start in scan order, so
// equal keys keep it either way.
void radix_sort(std::vector<Keyed>& items, bool descending) {
    std::uint64_t largest = 0;
    for (const Keyed& item : items) largest = std::max(largest, item.key);
    if (descending)
        for (Keyed& item : items) item.key = largest - item.key;
    constexpr int digit_bits = 11;
    constexpr std::size_t digits = std::size_t{1} << digit_bits;
    std::vector<Keyed> buffer(items.size());
    std::vector<std::size_t> start(digits);
    const int bits = static_cast<int>(std::bit_width(largest));
    for (int shift = 0; shift < bits; shift += digit_bits) {
        std::fill(start.begin(), start.end(), 0);
        for (const Keyed& item : items) ++start[(item.key >> shift) & (digits - 1)];
        std::size_t at = 0;
        for (std::size_t& count : start) at += std::exchange(count, at);
        for (const Keyed& item : items) buffer[start[(item.key >> shift) & (digits - 1)]++] = item;
        items.swap(buffer);
    }
}

}  // namespace

// Rows are sorted as (number, row) pairs, a number holding the size, or the
// folder's rank and the name's first bytes; only rows whose numbers tie are
// then compared by their full names. Sizes, the usual thing to sort by, take
// a radix sort: two or three passes whatever the sizes. A million rows sort in tens of
// milliseconds this way, where comparing strings throughout takes a second.
std::vector<std::uint32_t> sorted_rows(const FileList& files, SortKey key, bool descending) {
    const std::size_t n = files.size();
    std::vector<Keyed> keyed(n);
    std::vector<std::uint32_t> rank;
    if (key == SortKey::path) rank = folder_ranks(files);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t k = 0;
        switch (key) {
            case SortKey::size:
                k = files.file_size(i);
                break;
            case SortKey::name:
                k = folded_prefix(files.name(i), 8);
                break;
            case SortKey::path:
                k = (std::uint64_t{rank[files.folder_of(i)]} << 32) | folded_prefix(files.name(i), 4);
                break;
            case SortKey::modified:  // not in the list: scan order
                break;
        }
        keyed[i] = Keyed{k, static_cast<std::uint32_t>(i)};
    }
    if (key == SortKey::size) {
        radix_sort(keyed, descending);
    } else {
        // Folder ranks and names mostly come close to scan order already,
        // which a comparison sort takes faster than a radix sort's full passes.
        std::sort(keyed.begin(), keyed.end(), [descending](const Keyed& a, const Keyed& b) {
            if (a.key != b.key) return descending ? a.key > b.key : a.key < b.key;
            return a.row < b.row;
        });
    }
    if (key != SortKey::size) {
        const auto by_name = [&](const Keyed& a, const Keyed& b) {
            const int c = compare_folded(files.name(a.row), files.name(b.row));
            if (c != 0) return descending ? c > 0 : c < 0;
            return a.row < b.row;
        };
        for (std::size_t start = 0; start < n;) {
            std::size_t end = start + 1;
            while (end < n && keyed[end].key == keyed[start].key) ++end;
            if (end - start > 1)
                std::sort(keyed.begin() + static_cast<std::ptrdiff_t>(start),
                          keyed.begin() + static_cast<std::ptrdiff_t>(end), by_name);
            start = end;
        }
    }
    std::vector<std::uint32_t> rows(n);
    for (std::size_t i = 0; i < n; ++i) rows[i] = keyed[i].row;
    return rows;
}

namespace {

// Whether rows `a` and `b` have equal keys: neither sorts before the other.
bool same_key(const FileList& files, SortKey key, std::uint32_t a, std::uint32_t b) {
    switch (key) {
        case SortKey::size:
            return files.file_size(a) == files.file_size(b);
        case SortKey::name:
            return files.name(a) == files.name(b);
        case SortKey::path:
            return files.folder_of(a) == files.folder_of(b) && files.name(a) == files.name(b);
        case SortKey::modified:
            return true;
    }
    return false;
}

}  // namespace

// Each key's order on a thread of its own: the three sorts of a million rows
// take a second one after the other. Where memory or a thread is short, an
// order is left out, and made when it is asked for.
SortOrders::SortOrders(const FileList& files, const std::vector<bool>* left_out) {
    const auto make = [&](SortKey key) {
        Ascending& made = orders_[static_cast<std::size_t>(key)];
        try {
            RowOrder rows = sorted_rows(files, key, false);
            if (left_out)
                rows.erase(std::remove_if(rows.begin(), rows.end(),
                                          [&](std::uint32_t file) {
                                              return file < left_out->size() && (*left_out)[file];
                                          }),
                           rows.end());
            made.run_starts.resize(rows.size());
            for (std::size_t at = 0; at < rows.size(); ++at)
                made.run_starts[at] = at == 0 || !same_key(files, key, rows[at - 1], rows[at]);
            made.rows = std::make_shared<const RowOrder>(std::move(rows));
        } catch (const std::bad_alloc&) {
            made = Ascending{};
        }
    };
    kestrune::HelperThreads helpers;  // each runs here instead when no thread can be had
    for (const SortKey key : {SortKey::name, SortKey::path}) helpers.run([&make, key] { make(key); });
    make(SortKey::size);
    // A click on 大小 shows the largest first: that order is kept whole too.
    try {
        size_descending_ = descending_of(orders_[static_cast<std::size_t>(SortKey::size)]);
    } catch (const std::bad_alloc&) {
        size_descending_.reset();
    }
    helpers.join();
}

std::shared_ptr<const RowOrder> SortOrders::rows(SortKey key, bool descending) const {
    // The times are not in the list: they are read when asked for.
    if (static_cast<std::size_t>(key) >= orders_.size()) return nullptr;
    const Ascending& made = orders_[static_cast<std::size_t>(key)];
    if (!made.rows || !descending) return made.rows;
    if (key == SortKey::size && size_descending_) return size_descending_;
    return descending_of(made);
}

std::shared_ptr<const RowOrder> SortOrders::descending_of(const Ascending& made) {
    if (!made.rows) return nullptr;
    const RowOrder& ascending = *made.rows;
    auto rows = std::make_shared<RowOrder>(ascending.size());
    std::uint32_t* out = rows->data();
    for (std::size_t end = ascending.size(), at = end; at-- > 0;) {
        if (!made.run_starts[at]) continue;
        const std::size_t length = end - at;
        if (length == 1) *out++ = ascending[at];
        else
            out = std::copy(ascending.begin() + static_cast<std::ptrdiff_t>(at),
                            ascending.begin() + static_cast<std::ptrdiff_t>(end), out);
        end = at;
    }
    return rows;
}

}  // namespace kestrune
