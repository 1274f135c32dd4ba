// The tool's access password: a setting in the user's configuration folder that holds only a slow,
// salted hash of it (never the password itself).
#pragma once

#include "data/result.h"
#include "wording/password_messages.h"

#include <QString>

// The folder of the tool's own settings: "lumrada" under the user's configuration folder
// (XDG_CONFIG_HOME, or ~/.config; on Windows the local application-data folder).
QString toolConfigFolder();

class PasswordStore {
public:
    // The setting lives in "lumrada/lumrada.conf" under the user's configuration folder
    // (XDG_CONFIG_HOME, or ~/.config; on Windows the local application-data folder unless
    // XDG_CONFIG_HOME is set), looked up anew on every call.
    PasswordStore();
    // For tests and tools: the setting in the given file instead.
    explicit PasswordStore(QString settingsFile);

    // What the setting holds. A damaged one (a hash in no known form, a file that is a folder, a
    // device or a pipe, too large, binary or unreadable) is never taken as "no password yet".
    enum class State { NotSet, Set, Damaged };
    State state() const;
    // Whether an access password has been chosen (and its setting is sound).
    bool isSet() const;
    // Stores the hash of `password`, replacing any earlier one, in a file only its owner may read
    // (0600) in a folder only its owner may enter (0700). On a failure (it could not be hashed, the
    // folder could not be made or closed, something other than a regular file stands at the file's
    // place, or the write failed) the earlier setting stays as it was.
    enum class SetFailure { NoHashing, Folder, NotPlainFile, Write };
    data::Result<void, SetFailure> set(const QString& password);
    // Whether `typed` is the access password, exactly (letter case and blanks count). False when no
    // password is set.
    bool verify(const QString& typed) const;

    // The file that holds the setting.
    QString settingsFile() const;

    // The message for a damaged setting: what is wrong and how to reset it (empty when the setting
    // is sound).
    QString damageMessage() const;

private:
    // The stored hash (empty when none is set), or why the setting is damaged.
    using Read = data::Result<QString, wording::PasswordDamage>;
    Read readSetting() const;
    QString fixedFile_;
};
