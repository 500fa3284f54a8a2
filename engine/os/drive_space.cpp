#include "drive_space.h"

namespace kestrune {

DriveQuery system_drive_query() {
    return [] { return query_drive_space(system_drive()); };
}

}  // namespace kestrune
