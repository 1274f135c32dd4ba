#include "app/password_store.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <array>
#include <sodium.h>
#include <utility>

namespace {

const char* const kHashKey = "access/passwordHash";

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

} // namespace

PasswordStore::PasswordStore() = default;

PasswordStore::PasswordStore(QString settingsFile) : fixedFile_(std::move(settingsFile)) {}

QString PasswordStore::settingsFile() const {
    if (!fixedFile_.isEmpty())
        return fixedFile_;
    // Looked up on every call: QSettings keeps the folder it saw first for the whole process.
    // Linux: $XDG_CONFIG_HOME, or ~/.config. Windows: the user's own application-data folder
    // (AppData\Local), which only the user (and the system's administrators) may open. An
    // XDG_CONFIG_HOME set on Windows is followed as well, so a test run on either system keeps the
    // setting in its own folder, whether Qt's test mode is on or not.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/lumrada/lumrada.conf");
}

QString PasswordStore::storedHash() const {
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(QLatin1String(kHashKey)).toString();
}

bool PasswordStore::isSet() const {
    return !storedHash().isEmpty();
}

bool PasswordStore::set(const QString& password) {
    if (!sodiumReady())
        return false;
    const SecretBytes secret(password);
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    // The interactive limits keep one check at a small fraction of a second.
    if (crypto_pwhash_str(hash.data(), secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    const QString file = settingsFile();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QLatin1String(kHashKey), QString::fromLatin1(hash.data()));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool PasswordStore::verify(const QString& typed) const {
    if (!sodiumReady())
        return false;
    const QByteArray hash = storedHash().toLatin1();
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const SecretBytes secret(typed);
    return crypto_pwhash_str_verify(hash.constData(), secret.data(), secret.size()) == 0;
}
