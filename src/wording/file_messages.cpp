/*
 * Words the questions and notices about leftover temporary files, unwritten questions and refused
 * output files. The functions decide nothing about the files: the caller passes in what it found,
 * such as the kind of leftover, whether it is damaged or whether the target exists, and gets back
 * a finished text. For a leftover the caller picks between the notice of removal, the offer to
 * keep it and the question whether to remove it. Names are inserted as given, so they must be in
 * UTF-8.
 */
#include "wording/file_messages.h"

namespace wording {

std::string emptyLeftoverRemoved(std::string_view name, LeftoverOf of) {
    return "В рабочей папке остался файл " + std::string(name) + " от записи, которая не была закончена. " +
           (of == LeftoverOf::Settings ? "Он пуст" : "В нём нет ни одного вопроса") +
           ", сохранять нечего, и он удалён.";
}

std::string keepLeftoverQuestion(std::string_view name, std::string_view target, LeftoverOf of,
                                 bool targetExists) {
    const std::string n(name);
    const std::string t(target);
    // The two kinds risk different losses, so each has its own text. targetExists affects just the
    // settings text, which adds that the old file will be replaced.
    if (of == LeftoverOf::Questions)
        return "В рабочей папке остался файл " + n +
               ": запись отредактированного файла с вопросами, которая не была закончена. В нём может "
               "быть единственная копия правки. Сохранить его как " +
               t + "? («Нет» — удалить его.)";
    return "В рабочей папке остался файл " + n +
           ": запись общих установок теста, которая не была закончена. В нём могут быть последние "
           "изменения общих установок. Сохранить его как " +
           t + "?" + (targetExists ? " Прежний файл " + t + " будет заменён." : std::string()) +
           " («Нет» — удалить его.)";
}

std::string removeLeftoverQuestion(std::string_view name, LeftoverOf of, bool damaged) {
    const bool settings = of == LeftoverOf::Settings;
    std::string text = "Удалить оставшийся файл " + std::string(name) + "?";
    if (damaged)
        text += settings ? " Прочитать его как файл общих установок нельзя."
                         : " Прочитать его как файл с вопросами нельзя.";
    // Answering "no" is not final, and the text says so: a leftover that stays will be overwritten
    // by the next write of its kind.
    text += settings ? " Если его не удалить, следующий выход из программы с записью общих установок "
                       "заменит его."
                     : " Если его не удалить, следующая запись отредактированного файла заменит его.";
    return text;
}

std::string unwrittenQuestionsQuestion(int count, std::string_view fileName) {
    // A count of 1 needs the singular, while 5 gives "Вопросы № 1–5". The range starts at 1, so
    // count must be at least 1 and the unwritten questions must run from the first without gaps.
    const std::string which = count == 1 ? "Вопрос № 1 не удалось записать"
                                         : "Вопросы № 1–" + std::to_string(count) + " не удалось записать";
    return which + " в файл " + std::string(fileName) +
           ". Выйти без сохранения? Эти вопросы не будут записаны в папку теста. Нажмите «Нет», чтобы "
           "остаться в программе, освободить место или исправить папку и записать файл снова.";
}

std::string targetRefusalText(TargetRefusal refusal, TargetOf of, std::string_view displayPath) {
    const std::string shown = "«" + std::string(displayPath) + "»";
    // A flag rather than one ready word, since Russian needs different cases: "печать" as the
    // subject for a link, "печати" after "для" in the other texts.
    const bool print = of == TargetOf::Print;
    switch (refusal) {
    case TargetRefusal::Link:
        return shown + " — ссылка; " + (print ? "печать" : "выгрузка") +
               " не пишется через ссылки, выберите другое имя";
    case TargetRefusal::Folder:
        return shown + " — папка; укажите имя файла";
    case TargetRefusal::TestFile:
        return shown + " — файл в папке теста; выберите для " + (print ? "печати" : "выгрузки") +
               " новое имя";
    case TargetRefusal::DataFile:
        // Leaves for the return below, so a refusal without a case of its own is also worded as a
        // data file.
        break;
    }
    return shown + " — файл данных теста; выберите другое имя для " + (print ? "печати" : "выгрузки");
}

} // namespace wording
