#pragma once

#include <string_view>

namespace kestrune {

// A scan never lists a database: a chat program's messages, a browser's
// cookies and logins live in them, and deleting one loses what no cache
// holds. They are told by name, as a walk meets them, at no cost beyond the
// listing: a file whose name ends in `.db`, `.db3`, `.sqlite`, `.sqlite3` or
// `.sqlitedb`, a journal or companion (`-wal`, `-shm`, `-journal`), or a
// Chromium profile's database named without a suffix (`Cookies`,
// `Login Data`, `History`, `Web Data` and the like). Reading each file's first
// bytes ("SQLite format 3\0") would cost an open and a read per file, and the
// chat programs' message stores are encrypted (their first bytes are not that
// header), so names are the rule. Letter case is ignored on every system.
bool is_database_file(std::string_view name);

// A folder that holds nothing but databases: the chat programs' (`DBFiles`,
// `db_storage`, `Msg`, `nt_db`) and a Chromium profile's stores
// (`databases`, `IndexedDB`, `Local Storage`, `Session Storage`). A scan
// never enters one.
bool is_database_folder(std::string_view name);

}  // namespace kestrune
