/*
 * Encrypts a copy of the record's best solution, so wiping the plain text afterwards leaves the
 * record intact; the blob buffer is wiped once copied out.
 */
#include "menus/campaign/result_text.h"

#include "build_settings.h"
#include "data/blob.h"
#include "menus/profile/room_stats.h"

void EncryptWithResultPassphrase(const CRoomStats& record, std::string& out) {
    std::string plain = record.bestSolution;
    std::vector<uint8_t> blob = EncryptBlob(qp2::build::kResultPhrase, plain);
    WipeBytes(plain.data(), plain.size());
    out.assign(reinterpret_cast<const char*>(blob.data()), blob.size());
    WipeBytes(blob.data(), blob.size());
}
