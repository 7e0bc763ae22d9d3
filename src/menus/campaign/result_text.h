// The text of a best solution as the online service receives it.
#pragma once

#include <string>

class CRoomStats;

// The record's best solution encrypted under the result pass phrase that the service shares; the
// blob's raw bytes.
void EncryptWithResultPassphrase(const CRoomStats& record, std::string& out);
