#include "wording/import_messages.h"

namespace wording {

std::string skippedNote(std::string_view reason) {
    return "пропущен: " + std::string(reason);
}

std::string skippedPartNote(std::string_view reason, std::string_view text) {
    std::string note = skippedNote(reason);
    if (!text.empty())
        note += " («" + std::string(text) + "»)";
    return note;
}

std::string convertedNote(std::string_view from) {
    return "текст переведён из " + std::string(from) + " в обычный";
}

std::string negativeWeightNote() {
    return "отрицательный вес стал 0 баллов";
}

std::string roundedNote(std::string_view note) {
    return "округлено: " + std::string(note);
}

std::string plainFormsNote(std::string_view note) {
    return "заменены знаки, которых нет в кодировке Windows-1251: " + std::string(note);
}

} // namespace wording
