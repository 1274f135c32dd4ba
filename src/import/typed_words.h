// The Russian words and letters the import recognises in what teachers type: question and answer
// labels, answer lines, keys, and the letters that tell an encoding. They are read, never shown;
// every text the teacher is shown is worded in src/wording. This is the one file of the import
// that holds Cyrillic text (scripts/check_source.py keeps it so).
#pragma once

#include <string_view>

namespace import::typed {

// Answer letters "а" … "к" (two past the eighth, so that a question with too many answers is seen
// as one), and "с", the Cyrillic look-alike of the Latin "c".
inline constexpr char16_t firstLetter = u'а';
inline constexpr char16_t lastLetter = u'к';
inline constexpr char16_t letterEs = u'с';

// The lower-case Cyrillic letters that look like the Latin "a", "c", "e", in that order.
inline constexpr std::u16string_view latinLookAlikes = u"асе";

// The capitals that look like the Latin "ABCEHKMOPTX", in that order.
inline constexpr std::u16string_view capitalLookAlikes = u"АВСЕНКМОРТХ";

// The Aiken answer line's key in Russian ("Ответ:"), in capitals.
inline constexpr std::u16string_view aikenAnswerKey = u"ОТВЕТ";

// "1.", "1)", "Вопрос 1.", "Задание 1", "№ 1": a question typed by hand.
inline constexpr std::u16string_view handQuestion =
    u"^(?:(?:вопрос|задание)\\s*№?\\s*(\\d{1,3})\\s*[.):]?|№\\s*(\\d{1,3})\\s*[.):]?|"
    u"(\\d{1,3})\\s*([.)])(?!\\d))\\s*(.*)$";

// "а)", "б.", "+в)", "a)": an answer typed by hand, its mark and its letter.
inline constexpr std::u16string_view handAnswer = u"^([+*]\\s*)?([а-кa-j])(?:\\)|\\.(?=\\s|$))\\s*(.*)$";

// "Ответ: б", "Правильный ответ: а, в".
inline constexpr std::u16string_view answerLine = u"^(?:правильн\\w*\\s+)?ответ\\w*\\s*[:\\-–—]\\s*(.+)$";

// "Ключ", "Ключ к тесту", "Ответы", "Правильные ответы к тесту": the heading of a key at the end.
inline constexpr std::u16string_view keyHeading =
    u"^(?:ключ(?:\\s+(?:к|ответов)(?:\\s+тесту)?)?|(?:правильные\\s+)?ответы(?:\\s+к\\s+тесту)?)"
    u"\\s*[:.]?\\s*(.*)$";

// " и " between the letters of an answer line ("А и В").
inline constexpr std::u16string_view andBetweenLetters = u"\\s+и\\s+";

// The most frequent lower-case Russian letters, by which a text's encoding is told.
inline constexpr std::u16string_view frequentLetters = u"оеаинтсрвлкмдпу";

} // namespace import::typed
