#include "prepared_rows.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

PreparedRows prepare_rows(const std::string& key, const kestrune::FileList& files) {
    PreparedRows prepared;
    if (key == kestrune::recycle_bin_key) {
        prepared.items = std::make_shared<const kestrune::RecycleItems>(files);
        prepared.origins =
            std::make_shared<const std::vector<kestrune::TrashOrigin>>(kestrune::trash_origins(files));
    }
    if (files.size() >= sorted_ahead_rows) {
        std::vector<bool> records;
        if (prepared.origins) {
            records.reserve(files.size());
            for (const kestrune::TrashOrigin& origin : *prepared.origins) records.push_back(origin.is_record);
        }
        prepared.orders =
            std::make_shared<const kestrune::SortOrders>(files, prepared.origins ? &records : nullptr);
#ifdef __GLIBC__
        // The sorts' scratch memory, several times what the orders keep, goes
        // back to the system now: glibc would keep most of it in the process.
        malloc_trim(0);
#endif
    }
    return prepared;
}
