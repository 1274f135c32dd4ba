// The tool's access password: a setting in the user's configuration folder that holds only a slow,
// salted hash of it (never the password itself).
#pragma once

#include <QString>

class PasswordStore {
public:
    // The setting lives in "lumrada/lumrada.conf" under the user's configuration folder
    // (XDG_CONFIG_HOME, or ~/.config; on Windows the local application-data folder unless
    // XDG_CONFIG_HOME is set), looked up anew on every call.
    PasswordStore();
    // For tests and tools: the setting in the given file instead.
    explicit PasswordStore(QString settingsFile);

    // Whether an access password has been chosen.
    bool isSet() const;
    // Stores the hash of `password`, replacing any earlier one. False when it could not be hashed or
    // written; the earlier setting then stays as it was.
    bool set(const QString& password);
    // Whether `typed` is the access password, exactly (letter case and blanks count). False when no
    // password is set.
    bool verify(const QString& typed) const;

    // The file that holds the setting.
    QString settingsFile() const;

private:
    QString storedHash() const;
    QString fixedFile_;
};
