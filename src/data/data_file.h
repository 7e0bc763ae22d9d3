// Data files: a data stream whose text is loaded from and saved to a file.
//
// The plain form is hand-editable keyed text after the header line "float version <v>"; lines are
// written with CR LF, and every CR is dropped on reading. It is read from the mounted packets before
// the disk, so game data may ship packed.
// The versioned form is the version as "%f" text (plus 10 when the body is encrypted), a NUL byte,
// then the text itself or an encrypted blob of it. It holds user data and is read from the disk only.
// Both saves replace the file atomically: a failed save leaves the old file whole and returns false.
#pragma once

#include <string>

#include "data/data_stream.h"

class CFileStrDataStream : public CStrDataStream {
public:
    CFileStrDataStream();
    ~CFileStrDataStream() override;

    // False for an empty path, a packed file that fails to read and a file that cannot be opened.
    bool Load(const std::string& path);
    // Writes the header and the text from the read position on, each line ended by CR LF, then one
    // empty line, which loading drops; loading and saving again gives the same bytes.
    bool Save(const std::string& path);
    // False for an empty path, a file that cannot be read or has no header, and a body that fails
    // verification; the text is then empty.
    bool LoadVersioned(const std::string& path);
    // Writes the whole text, read or not.
    bool SaveVersioned(const std::string& path, bool encrypt);
};
