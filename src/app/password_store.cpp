#include "app/password_store.h"

#include "data/atomic_file.h"
#include "data/file_names.h"
#include "data/file_system.h"
#include "wording/password_messages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>
#include <optional>
#include <sodium.h>
#include <utility>

namespace {

const char* const kHashKey = "access/passwordHash";

// A settings file of this tool holds one short line; anything near this size is not one.
constexpr qint64 kMaxSettingsSize = 64 * 1024;

// What the settings file says of the hash: key "passwordHash" of section "[access]", as QSettings
// writes it (the value in double quotes).
struct HashLine {
    bool section = false;            // the file has the section "[access]"
    std::optional<QByteArray> value; // the key's value, when the section has it
};

HashLine hashLine(const QByteArray& text) {
    HashLine found;
    bool inSection = false;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            inSection = line == "[access]";
            found.section = found.section || inSection;
            continue;
        }
        const int equals = line.indexOf('=');
        if (!inSection || equals < 0 || line.left(equals).trimmed() != "passwordHash")
            continue;
        QByteArray value = line.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        found.value = value;
        return found;
    }
    return found;
}

std::filesystem::path pathOf(const QString& file) {
    return data::pathFromUtf8(file.toStdString());
}

// libsodium is initialised once per process; false when it cannot be used at all.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The typed text as bytes, wiped when it goes out of scope.
class SecretBytes {
public:
    explicit SecretBytes(const QString& s) : bytes_(s.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(bytes_.data(), std::size_t(bytes_.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};

// A regular file named by the path itself (not through a link).
bool isPlainFile(const QFileInfo& info) {
    return !info.isSymLink() && info.isFile();
}

constexpr QFileDevice::Permissions othersMay = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther;

// A setting that others may read or change is made the owner's alone again: the file 0600, its
// folder 0700. The damage, when that cannot be done (the file is someone else's). Windows keeps
// others out of the user's own profile folder, and has no such bits to look at.
data::Result<void, wording::PasswordDamage> tightenAccess([[maybe_unused]] const QFileInfo& file) {
#ifndef _WIN32
    const QString folder = file.absolutePath();
    if ((QFileInfo(folder).permissions() & othersMay) &&
        !QFile::setPermissions(folder,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return data::fail(wording::PasswordDamage{wording::PasswordDamageKind::FolderOpenToOthers, {}});
    if ((file.permissions() & othersMay) &&
        !QFile::setPermissions(file.absoluteFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return data::fail(wording::PasswordDamage{wording::PasswordDamageKind::FileOpenToOthers, {}});
#endif
    return {};
}

} // namespace

PasswordStore::PasswordStore() = default;

PasswordStore::PasswordStore(QString settingsFile) : fixedFile_(std::move(settingsFile)) {}

QString toolConfigFolder() {
    // Looked up on every call: QSettings keeps the folder it saw first for the whole process.
    // Linux: $XDG_CONFIG_HOME, or ~/.config. Windows: the user's own application-data folder
    // (AppData\Local), which only the user (and the system's administrators) may open. An
    // XDG_CONFIG_HOME set on Windows is followed as well, so a test run on either system keeps the
    // setting in its own folder, whether Qt's test mode is on or not.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/lumrada");
}

QString PasswordStore::settingsFile() const {
    if (!fixedFile_.isEmpty())
        return fixedFile_;
    return toolConfigFolder() + QStringLiteral("/lumrada.conf");
}

PasswordStore::Read PasswordStore::readSetting() const {
    using wording::PasswordDamage;
    using Kind = wording::PasswordDamageKind;
    const QString file = settingsFile();
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
        return QString();
    // The setting is the file itself: a link put at its place is refused, never followed.
    if (info.isSymLink())
        return data::fail(PasswordDamage{Kind::Link, {}});
    // Only a regular file is opened: a pipe would block the start, a device would never end.
    if (!info.isFile())
        return data::fail(PasswordDamage{Kind::NotRegularFile, {}});
    if (info.size() > kMaxSettingsSize)
        return data::fail(PasswordDamage{Kind::TooLarge, {}});
    if (const auto tightened = tightenAccess(info); !tightened.has_value())
        return data::fail(tightened.error());
    std::string read;
    if (const std::error_code ec = data::activeFileSystem().readAll(pathOf(file), read))
        return data::fail(PasswordDamage{Kind::Unreadable, ec});
    const QByteArray bytes = QByteArray::fromStdString(read);
    if (bytes.size() > kMaxSettingsSize)
        return data::fail(PasswordDamage{Kind::TooLarge, {}});
    // The tool writes the file with the hash in it: an empty one was cut short.
    if (bytes.trimmed().isEmpty())
        return data::fail(PasswordDamage{Kind::Empty, {}});
    // A settings file is text: a zero byte or bytes that are no UTF-8 mean it was overwritten.
    if (bytes.contains('\0') || QString::fromUtf8(bytes).toUtf8() != bytes)
        return data::fail(PasswordDamage{Kind::NotText, {}});
    // The bytes just checked are the ones looked into (QSettings would answer from a copy it keeps
    // of an earlier reading when the file seems unchanged).
    const HashLine line = hashLine(bytes);
    if (!line.value) {
        if (line.section)
            return data::fail(PasswordDamage{Kind::NoHash, {}});
        return QString();
    }
    const QByteArray hash = *line.value;
    if (hash.isEmpty() || hash.size() >= qsizetype(crypto_pwhash_STRBYTES) || !sodiumReady() ||
        crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE) < 0)
        return data::fail(PasswordDamage{Kind::BadHash, {}});
    return QString::fromLatin1(hash);
}

PasswordStore::State PasswordStore::state() const {
    const Read r = readSetting();
    if (!r.has_value())
        return State::Damaged;
    return r.value().isEmpty() ? State::NotSet : State::Set;
}

QString PasswordStore::damageMessage() const {
    const Read r = readSetting();
    if (r.has_value())
        return {};
        // The command that removes the file, in the system's own shell.
#ifdef _WIN32
    const std::string_view remove = "del";
#else
    const std::string_view remove = "rm";
#endif
    return QString::fromStdString(wording::passwordDamageMessage(
        r.error(), QDir::toNativeSeparators(settingsFile()).toStdString(), remove));
}

bool PasswordStore::isSet() const {
    return state() == State::Set;
}

data::Result<void, PasswordStore::SetFailure> PasswordStore::set(const QString& password) {
    if (!sodiumReady())
        return data::fail(SetFailure::NoHashing);
    const SecretBytes secret(password);
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    // The interactive limits keep one check at a small fraction of a second.
    if (crypto_pwhash_str(hash.data(), secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return data::fail(SetFailure::NoHashing);
    const QString file = settingsFile();
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return data::fail(SetFailure::Folder);
    // Only the owner may enter the folder and read the file (no effect on Windows, where the
    // user's own profile folder already keeps others out). A link or anything but a regular file
    // at the file's place is not written over: that is damage to be looked at.
    const QFileInfo folderInfo(folder);
    const bool present = info.exists() || info.isSymLink();
    if (folderInfo.isSymLink() || !folderInfo.isDir() || (present && !isPlainFile(info)))
        return data::fail(SetFailure::NotPlainFile);
    if (!QFile::setPermissions(folder,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return data::fail(SetFailure::Folder);
    // Written as every file of the tool is: a new temporary file only its owner may read, forced to
    // disk and renamed over the setting. A temporary file left by an interrupted write goes first
    // (the entry itself, never what a link there points to).
    const std::filesystem::path temp = pathOf(file + QStringLiteral(".tmp"));
    data::FileSystem& fsys = data::activeFileSystem();
    if (fsys.exists(temp) && fsys.remove(temp))
        return data::fail(SetFailure::Write);
    const std::string bytes = std::string("[access]\npasswordHash=\"") + hash.data() + "\"\n";
    if (!data::writeAtomically(temp, pathOf(file), bytes, data::FileAccess::OwnerOnly).has_value())
        return data::fail(SetFailure::Write);
    return {};
}

bool PasswordStore::verify(const QString& typed) const {
    if (!sodiumReady())
        return false;
    const Read r = readSetting();
    if (!r.has_value())
        return false;
    const QByteArray hash = r.value().toLatin1();
    if (hash.isEmpty() || hash.size() >= qsizetype(crypto_pwhash_STRBYTES))
        return false;
    const SecretBytes secret(typed);
    return crypto_pwhash_str_verify(hash.constData(), secret.data(), secret.size()) == 0;
}
