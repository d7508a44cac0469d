#include "Archive.h"

#include "f_LateLibrary.h"

namespace kv::download {
namespace {

// The soname of libarchive's interface 13, the one the unpacking is built against.
constexpr const char* kArchiveLibrary = "libarchive.so.13";

TArchive g_archive;

bool Open() {
    TArchive& a = g_archive;
    return OpenLateLibrary(kArchiveLibrary, {
        LateSymbol("archive_read_new", a.read_new),
        LateSymbol("archive_read_free", a.read_free),
        LateSymbol("archive_read_support_format_zip", a.read_support_format_zip),
        LateSymbol("archive_read_support_format_rar", a.read_support_format_rar),
        LateSymbol("archive_read_support_format_rar5", a.read_support_format_rar5),
        LateSymbol("archive_read_support_format_7zip", a.read_support_format_7zip),
        LateSymbol("archive_read_support_filter_all", a.read_support_filter_all),
        LateSymbol("archive_read_open_filename", a.read_open_filename),
        LateSymbol("archive_read_next_header", a.read_next_header),
        LateSymbol("archive_read_data_skip", a.read_data_skip),
        LateSymbol("archive_read_data_block", a.read_data_block),
        LateSymbol("archive_write_disk_new", a.write_disk_new),
        LateSymbol("archive_write_disk_set_options", a.write_disk_set_options),
        LateSymbol("archive_write_free", a.write_free),
        LateSymbol("archive_write_header", a.write_header),
        LateSymbol("archive_write_data_block", a.write_data_block),
        LateSymbol("archive_write_finish_entry", a.write_finish_entry),
        LateSymbol("archive_error_string", a.error_string),
        LateSymbol("archive_entry_pathname", a.entry_pathname),
        LateSymbol("archive_entry_set_pathname", a.entry_set_pathname),
        LateSymbol("archive_entry_symlink", a.entry_symlink),
        LateSymbol("archive_entry_hardlink", a.entry_hardlink),
        LateSymbol("archive_entry_set_hardlink", a.entry_set_hardlink),
        LateSymbol("archive_entry_size", a.entry_size),
    });
}

}  // namespace

bool EnsureArchive() {
    static const bool ok = Open();
    return ok;
}

const TArchive& Archive() { return g_archive; }

}  // namespace kv::download
