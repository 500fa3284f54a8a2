#include "prepared_rows.h"

PreparedRows prepare_rows(const std::string& key, const kestrune::FileList& files) {
    PreparedRows prepared;
    if (key == kestrune::recycle_bin_key)
        prepared.items = std::make_shared<const kestrune::RecycleItems>(files);
    if (files.size() >= sorted_ahead_rows) prepared.orders = std::make_shared<const SortOrders>(files);
    return prepared;
}
