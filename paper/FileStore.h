#pragma once

#include <QByteArray>
#include <QDir>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <dirent.h>

#include "host/client/PersistService.h"

namespace paper {

// Throws std::runtime_error that names the file.
QByteArray readFile(const QString& path);

// The persistence service: one BSON file for each document, replaced atomically. Any thread may use it.
class FileStore : public persist::CPersistService {
public:
    // Creates the folder and reads all that is in it. Throws std::runtime_error rather than overwrite a damaged file,
    // or share the folder with another process.
    explicit FileStore(const std::string& folder);

    bson::BSONObj readData(const std::string& section, const std::string& key) const override;
    // A document that cannot be written still holds until the process ends.
    bool writeData(const std::string& section, const std::string& key, const bson::BSONObj& document, bool) override;

private:
    const QDir m_folder;
    // Holds the lock on the folder, which the system lets go of however the process ends.
    std::unique_ptr<DIR, int (*)(DIR*)> m_lock{nullptr, closedir};

    mutable std::mutex m_mutex;
    // File name -> document. Guarded by m_mutex, as are the files.
    std::map<std::string, bson::BSONObj> m_documents;
};

}  // namespace paper
