#pragma once
// The empty-job master as the install ships it, unpacked into a test's folder, for the tests
// that work on a job's database directly.

#include "platform/db/Db.h"
#include "platform/zip/Zip.h"

#include <QString>

namespace bv::test {

// Unpacks the master into the folder; true when done.
inline bool ScompattaLavoroVuoto(const QString& cartella) {
    return zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), cartella) == 0;
}

// The same, with its database opened on job.
inline bool ApriLavoroVuoto(const QString& cartella, db::Database& job) {
    return ScompattaLavoroVuoto(cartella) && db::ApriDatabase(job, cartella + QStringLiteral("/Bv410.mdb")) == db::DatabaseAperto;
}

} // namespace bv::test
