/*
 * Keeps BSON documents in memory and mirrors each one to a file of its own. The constructor locks
 * the folder before it loads anything, and from then on reads are served from the map and never
 * touch the disk. A write updates the map and then the file under the same mutex, so both see
 * writes in the same order.
 */
#include "paper/FileStore.h"

#include <QSaveFile>
#include <cerrno>
#include <stdexcept>

#include <sys/file.h>

#include "host/utils/Log.h"

namespace paper {
namespace {

// Serves as file name and map key alike, so it must match the names the constructor finds on disk:
// "a" and "b" give "a.b.bson".
std::string fileName(const std::string& section, const std::string& key) {
    return section + "." + key + ".bson";
}

}  // namespace

QByteArray readFile(const QString& path) {
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // Covers a failed open as well as a failed read. An empty file is no error and gives empty
    // bytes.
    if (file.error() != QFile::NoError) {
        throw std::runtime_error((path + ": cannot be read: " + file.errorString()).toStdString());
    }
    return bytes;
}

FileStore::FileStore(const std::string& folder) : m_folder(WD::sToQs(folder)) {
    m_folder.mkpath(".");
    m_lock.reset(opendir(folder.c_str()));
    if (!m_lock) {
        throw std::runtime_error(folder + ": cannot be used as stateDir");
    }
    // LOCK_NB makes a second process fail at once instead of waiting. Only EWOULDBLOCK means that
    // someone else holds the lock; other failures do not stop the start.
    if (flock(dirfd(m_lock.get()), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw std::runtime_error(folder + ": another quinbar-host is using this stateDir");
    }
    // The wide filter also lists oddities such as broken links, so they fail in readFile instead
    // of being passed over in silence.
    for (const QString& name : m_folder.entryList({"*.bson"}, QDir::AllEntries | QDir::System)) {
        const QString path = m_folder.filePath(name);
        const std::string bytes = readFile(path).toStdString();
        if (!utils::isValidBson(bytes)) {
            throw std::runtime_error(path.toStdString() + ": this state file is damaged; restore or remove it");
        }
        // The object would otherwise point into `bytes`, which ends with this pass of the loop.
        m_documents[name.toStdString()] = bson::BSONObj(bytes.data()).getOwned();
    }
}

bson::BSONObj FileStore::readData(const std::string& section, const std::string& key) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_documents.find(fileName(section, key));
    return found == m_documents.end() ? bson::BSONObj() : found->second;
}

bool FileStore::writeData(const std::string& section, const std::string& key, const bson::BSONObj& document, bool) {
    const std::string name = fileName(section, key);
    const std::lock_guard lock(m_mutex);
    m_documents[name] = document.getOwned();

    QSaveFile file(m_folder.filePath(WD::sToQs(name)));
    // QSaveFile writes to a temporary file, and commit() puts it in place of the old one. After a
    // failed open or a short write commit() is not reached, and the old file stays.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(document.objdata(), document.objsize()) == document.objsize() && file.commit();
    if (!written) {
        LOG_AT_LEVEL(utils::kLogWarn, "cannot write %1%: %2%", WD::qsToS(file.fileName()),
                     WD::qsToS(file.errorString()));
    }
    return written;
}

}  // namespace paper
