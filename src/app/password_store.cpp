#include "app/password_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <array>
#include <optional>
#include <sodium.h>
#include <utility>

namespace {

const char* const kHashKey = "access/passwordHash";

// A settings file of this tool holds one short line; anything near this size is not one.
constexpr qint64 kMaxSettingsSize = 64 * 1024;

// The stored hash from the text of the settings file: key "passwordHash" of section "[access]", as
// QSettings writes it (the value in double quotes). Nothing when the file has no such key.
std::optional<QByteArray> hashLine(const QByteArray& text) {
    bool inSection = false;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            inSection = line == "[access]";
            continue;
        }
        const int equals = line.indexOf('=');
        if (!inSection || equals < 0 || line.left(equals).trimmed() != "passwordHash")
            continue;
        QByteArray value = line.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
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
    const QString file = settingsFile();
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
        return {};
    // Only a regular file is opened: a pipe would block the start, a device would never end.
    if (!info.isFile())
        return {{}, QStringLiteral("на месте файла настроек стоит не обычный файл")};
    if (info.size() > kMaxSettingsSize)
        return {{}, QStringLiteral("файл настроек слишком велик")};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("файл настроек не читается: %1").arg(f.errorString())};
    const QByteArray bytes = f.read(kMaxSettingsSize + 1);
    if (bytes.size() > kMaxSettingsSize)
        return {{}, QStringLiteral("файл настроек слишком велик")};
    // A settings file is text: a zero byte or bytes that are no UTF-8 mean it was overwritten.
    if (bytes.contains('\0') || QString::fromUtf8(bytes).toUtf8() != bytes)
        return {{}, QStringLiteral("файл настроек не текстовый")};
    // The bytes just checked are the ones looked into (QSettings would answer from a copy it keeps
    // of an earlier reading when the file seems unchanged).
    const std::optional<QByteArray> value = hashLine(bytes);
    if (!value)
        return {};
    const QByteArray hash = *value;
    if (hash.isEmpty() || hash.size() >= qsizetype(crypto_pwhash_STRBYTES) || !sodiumReady() ||
        crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE) < 0)
        return {{}, QStringLiteral("свёртка пароля испорчена")};
    return {QString::fromLatin1(hash), {}};
}

PasswordStore::State PasswordStore::state() const {
    const Read r = readSetting();
    if (!r.damage.isEmpty())
        return State::Damaged;
    return r.hash.isEmpty() ? State::NotSet : State::Set;
}

QString PasswordStore::damage() const {
    return readSetting().damage;
}

QString PasswordStore::damageMessage() const {
    const QString file = settingsFile();
    // The command that removes the file, in the system's own shell.
#ifdef _WIN32
    const QString remove = QStringLiteral("del");
#else
    const QString remove = QStringLiteral("rm");
#endif
    return QStringLiteral("Сохранённый пароль доступа Лумрады повреждён (%1):\n%2\n\nЛумрада не может "
                          "проверить пароль и завершает работу. Чтобы сбросить пароль, удалите этот "
                          "файл (%3 \"%2\") и запустите Лумраду снова: она предложит придумать новый "
                          "пароль.")
        .arg(damage(), QDir::toNativeSeparators(file), remove);
}

bool PasswordStore::isSet() const {
    return state() == State::Set;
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
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    // Only the owner may enter the folder and read the file (no effect on Windows, where the
    // user's own profile folder already keeps others out).
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFile::setPermissions(folder, ownerOnly | QFileDevice::ExeOwner))
        return false;
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QLatin1String(kHashKey), QString::fromLatin1(hash.data()));
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    return QFile::setPermissions(file, ownerOnly);
}

bool PasswordStore::verify(const QString& typed) const {
    if (!sodiumReady())
        return false;
    const QByteArray hash = readSetting().hash.toLatin1();
    if (hash.isEmpty() || hash.size() >= qsizetype(crypto_pwhash_STRBYTES))
        return false;
    const SecretBytes secret(typed);
    return crypto_pwhash_str_verify(hash.constData(), secret.data(), secret.size()) == 0;
}
