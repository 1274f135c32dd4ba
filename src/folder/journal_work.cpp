/*
 * Judges a recovery journal and prepares what is shown and restored from it. examineJournal parses
 * and replays the bytes and returns a verdict with the contents; offeredWork and restoredSettings
 * then work from such contents. The clock, file names and file stamps come in as arguments, and
 * removals are only returned as decisions for the caller to carry out.
 */
#include "folder/journal_work.h"

#include "data/color1.h"

namespace folder {

namespace {

std::uint32_t colourValue(const std::string& s) {
    const auto value = data::hexToInt(s);
    // Text that is not a hex number falls back to white.
    return value.has_value() ? value.value() : 0xFFFFFF;
}

} // namespace

bool worthKeeping(const data::JournalContents& contents) {
    return contents.state && contents.state->mode >= 0;
}

FoundWork examineJournal(std::string_view bytes, std::string_view folderKey) {
    const data::JournalReadResult read = data::parseJournal(bytes);
    FoundWork found;
    found.contents = data::replayJournal(read.records).contents;
    // The header decides between the two useless cases: with a readable one the journal is merely
    // empty of choices, without one it is set aside, not deleted.
    if (!worthKeeping(found.contents) && read.header)
        found.action = FoundJournal::Remove;
    else if (!worthKeeping(found.contents) || found.contents.folder != folderKey)
        found.action = FoundJournal::SetAside;
    else
        found.action = FoundJournal::Offer;
    return found;
}

std::vector<std::string> expiredAsideJournals(const std::vector<std::string>& names, std::time_t now) {
    std::vector<std::string> expired;
    // Names that carry no aside time are passed over. The limit is 30 * 86400 = 2592000 seconds,
    // and a journal exactly that old still stays.
    for (const std::string& name : names)
        if (const auto t = data::journalAsideTime(name); t && now - *t > journalAsideDays * 86400)
            expired.push_back(name);
    return expired;
}

OfferedWork offeredWork(const data::JournalContents& contents, std::int64_t editedSize,
                        std::int64_t editedTime) {
    const data::JournalState st = contents.state.value_or(data::JournalState{});
    OfferedWork w;
    w.editing = st.mode == 1;
    w.editedFile = st.editedFile;
    w.fileNo = st.fileNo;
    w.questions = contents.questions.size();
    w.settings = contents.settings.has_value();
    const bool editedKnown = w.editing && !st.editedFile.empty();
    // A file is named once there are questions or the grades page was reached, but never for an
    // edit whose file name is unknown.
    w.namesFile = (!contents.questions.empty() || st.page >= data::JournalPage::Grades) &&
                  !(w.editing && st.editedFile.empty());
    // Only an edit of a known file has a stamp to compare; a difference in either size or time is
    // enough.
    w.changedOnDisk = editedKnown && (editedSize != st.editedSize || editedTime != st.editedTime);
    return w;
}

RestoredSettings restoredSettings(const data::Settings& settings, int currentMode) {
    RestoredSettings r;
    r.read.settings = settings;
    r.read.mainValue = colourValue(settings.mainColor);
    r.read.barValue = colourValue(settings.barColor);
    r.read.centerValue = colourValue(settings.centerColor);
    // The reader takes topics in the sections mode only; the memo held them in every mode.
    const int mode = settings.mode >= 0 ? settings.mode : currentMode;
    if (mode != data::modeSections)
        r.extraTopics = settings.topics;
    return r;
}

} // namespace folder
