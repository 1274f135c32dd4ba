// The main window's own words (UTF-8): the captions, hints and screen-reader names of its controls,
// the texts its pages start with, and what the exit says. Each is named after the control it
// belongs to (the window's controls keep their names) and what it is to it: a Caption, a Hint (the
// tool tip), a Name or Description for the screen reader.
#pragma once

#include <array>
#include <string_view>

namespace wording::window {

// The bottom bar, Pan1: Next, Back, Exit and the two About buttons.
inline constexpr std::string_view kBitBtn1Caption = "Дальше";
inline constexpr std::string_view kBitBtn1Hint = "Продолжить";
inline constexpr std::string_view kBitBtn7Caption = "Назад";
inline constexpr std::string_view kBitBtn7Hint = "Вернуться назад";
inline constexpr std::string_view kBitBtn2Caption = "Выход";
inline constexpr std::string_view kBitBtn2Hint = "Выйти из программы";
inline constexpr std::string_view kSpeedButton1Hint = "О программе";
inline constexpr std::string_view kSpeedButton2Hint = "О программе";

// The instructions page, Pan2, and the choice between new files and editing, Pan3.
inline constexpr std::string_view kRadioGroup1Caption = "Файлы";

// The appearance page, Pan4: colours, title, password, icon, number of files, how the
// questions are put, the description of the test.
inline constexpr std::string_view kLab_osnCaption = "ОБЩИЙ  ВИД  ПРОГРАММЫ";
inline constexpr std::string_view kLabel1Caption = "Основной цвет программы";
inline constexpr std::string_view kBitBtn3Caption = "Выбрать цвет";
inline constexpr std::string_view kBitBtn3Hint = "Выбрать основной цвет программы";
inline constexpr std::string_view kLabel2Caption = "Цвет верхней и нижней панели";
inline constexpr std::string_view kBitBtn4Caption = "Выбрать цвет";
inline constexpr std::string_view kBitBtn4Hint = "Выбрать цвет верхней и нижней панелей";
inline constexpr std::string_view kLabel4Caption = "Цвет центральной панели";
inline constexpr std::string_view kBitBtn5Caption = "Выбрать цвет";
inline constexpr std::string_view kBitBtn5Hint = "Выбрать цвет центральной панели";
inline constexpr std::string_view kLabel3Caption = "Название программы";
inline constexpr std::string_view kEdit1Hint = "Ввести название программы";
inline constexpr std::string_view kLabel5Caption = "Пароль для входа в программу (4-8 символов)";
inline constexpr std::string_view kEdit2Hint = "Ввести пароль для программы";
inline constexpr std::string_view kLabel6Caption = "Иконка программы";
inline constexpr std::string_view kBitBtn6Caption = "Выбрать иконку";
inline constexpr std::string_view kBitBtn6Hint = "Выбрать иконку для программы";
inline constexpr std::string_view kLabel7Caption = "Количество текстовых файлов";
inline constexpr std::string_view kSpinEdit1Hint = "Количество текстовых файлов в программе";
inline constexpr std::string_view kRadioGroup2Caption = "Вывод вопросов файла";
inline constexpr std::string_view kLabel19Caption = "Выборочно:  сколько вопросов или разделов?";
inline constexpr std::string_view kSpinEdit4Hint = "Количество вопросов, выбираемых программой";
inline constexpr std::string_view kBitBtn29Caption = "Просмотр и выбор тем";
inline constexpr std::string_view kBitBtn29Hint = "Выбор, изменение и добавление темы разделов";
inline constexpr std::string_view kLabel20Caption =
    "Напишите кратко, что будет выполняться в тесте, например:";

// The right-hand panel, Pan5: grade levels, catalogue, topics, the icon chooser Pan9, the
// picture buttons, the buttons that add and remove answers and grade levels.
inline constexpr std::string_view kLabel8Caption = "УРОВЕНЬ ОЦЕНОК";
inline constexpr std::string_view kSpinEdit2Hint = "Уровень оценок";
inline constexpr std::string_view kLabel9Caption = "Количество уровней";
inline constexpr std::string_view kLabel18Caption = "Выберите редактируемый файл:";
inline constexpr std::string_view kListBox1Hint =
    "Список всех имеющихся в папке текстовых файлов с вопросами";
inline constexpr std::string_view kMemo7Hint =
    "Выделите мышью раздел, в который будете добавлять файлы или допишите в "
    "конец списка новую тему";
inline constexpr std::string_view kPan9Hint = "Выбрать иконку для программы";
inline constexpr std::string_view kLabel15Caption =
    "Если выбранный Вами рисунок находится не  в одной папке с программой, "
    "нажмите кнопку \"Копировать\" и рисунок будет скопирован в папку.";
inline constexpr std::string_view kBitBtn8Caption = "Копировать";
inline constexpr std::string_view kBitBtn8Hint = "Скопировать рисунок в папку с программой";
inline constexpr std::string_view kBitBtn10Caption = "Выбрать рисунок";
inline constexpr std::string_view kBitBtn10Hint =
    "Выбрать рисунок. Если при выборе рисунка нажать ОТМЕНА, ранее выбранный "
    "рисунок будет удален";
inline constexpr std::string_view kBitBtn12Caption = "Добавить 1 ответ";
inline constexpr std::string_view kBitBtn12Hint = "Добавить 1 ответ";
inline constexpr std::string_view kBitBtn13Caption = "Убрать 1 ответ";
inline constexpr std::string_view kBitBtn13Hint = "Убрать последний ответ";
inline constexpr std::string_view kBitBtn25Caption = "Добавить 1 оценку";
inline constexpr std::string_view kBitBtn25Hint = "Добавить 1 уровень оценки";
inline constexpr std::string_view kBitBtn26Caption = "Убрать 1 оценку";
inline constexpr std::string_view kBitBtn26Hint = "Убрать 1 уровень оценки";

// The grade-level page, Pan6: its hint and the headings of its columns.
inline constexpr std::string_view kPan6Hint =
    "Оценки располагайте в порядке убывания необходимого Вам процента "
    "правильных ответов!";
inline constexpr std::string_view kLabel10Caption = "Оценка";
inline constexpr std::string_view kLabel11Caption = "Сообщение";
inline constexpr std::string_view kLabel12Caption = "% ответов";
inline constexpr std::string_view kLabel13Caption = "Рисунок";
inline constexpr std::string_view kLabel14Caption = "Имя рисунка";

// The question page, Pan7, and the answer page, Pan8.
inline constexpr std::string_view kMemo3Hint = "Ввести вопрос";
inline constexpr std::string_view kLabel16Caption = "Количество альтернативных ответов:";
inline constexpr std::string_view kSpinEdit3Hint = "Выбрать количество альтернативных ответов";
inline constexpr std::string_view kBitBtn9Caption = "Ввод";
inline constexpr std::string_view kBitBtn9Hint = "Ввести данные";
inline constexpr std::string_view kImportBtnCaption = "Импорт вопросов…";
inline constexpr std::string_view kImportBtnHint =
    "Взять вопросы из документа Word или LibreOffice, текстового файла "
    "или другого теста";
inline constexpr std::string_view kMemo5Hint = "Вопрос";

// The buttons directly on the window, below the page area.
inline constexpr std::string_view kBitBtn11Caption = "Закончить создание файла";
inline constexpr std::string_view kBitBtn11Hint = "Закончить создание текстового файла";
inline constexpr std::string_view kBitBtn14Caption = "Сохранить изменения";
inline constexpr std::string_view kBitBtn14Hint = "Сохранить сделанные изменения";
inline constexpr std::string_view kBitBtn27Caption = "Убрать вопрос";
inline constexpr std::string_view kBitBtn27Hint = "Убрать этот вопрос целиком";
inline constexpr std::string_view kBitBtn28Caption = "Новый раздел";

// The grade rows: the caption of every picture button.
inline constexpr std::string_view kKnopkiCaption = "Выбрать";

// The window's title (also the application's) and the first line of the topics.
inline constexpr std::string_view kProgramName = "Лумрада";
inline constexpr std::string_view kMemo7FirstLine = "Введите в отдельных строках темы разделов";

// The description of the test a new run starts with.
inline constexpr std::string_view kMemo6DefaultText =
    "Для получения зачета Вы должны выполнить  90 % заданий. Из нескольких ответов Вы "
    "должны выбрать правильный.";

// What a screen reader says beyond the captions: the pages' names, the colour buttons'
// names, the descriptions of the picture buttons and the samples.
inline constexpr std::string_view kPan2Name = "Для создания правильно работающей тестовой программы";
inline constexpr std::string_view kPan6Name = "Уровни оценок";
inline constexpr std::string_view kPan7Name = "Ввод вопроса";
inline constexpr std::string_view kPan8Name = "Ввод ответов";
inline constexpr std::string_view kPan9Name = "Выбор иконки";
inline constexpr std::string_view kNoPictureChosen = "рисунок не выбран";
inline constexpr std::string_view kBitBtn3Name = "Выбрать основной цвет";
inline constexpr std::string_view kBitBtn4Name = "Выбрать цвет верхней и нижней панелей";
inline constexpr std::string_view kBitBtn5Name = "Выбрать цвет центральной панели";
inline constexpr std::string_view kEdit2Description = "Ввести пароль для программы (4-8 символов)";
inline constexpr std::string_view kImage3NoIcon = "не выбрана";

// Said of a stored question shown on the answer page, before the number of its answers.
inline constexpr std::string_view kShownQuestionAnswers = " Ответов: ";

// The names a screen reader speaks for the fields; "%1" is the row's or icon's number.
inline constexpr std::string_view kSpeedButton1Name = "О программе";
inline constexpr std::string_view kSpeedButton2Name = "О программе";
inline constexpr std::string_view kMemo1Name = "Инструкция";
inline constexpr std::string_view kEdit1Name = "Название программы";
inline constexpr std::string_view kEdit2Name = "Пароль для входа в программу";
inline constexpr std::string_view kMemo6Name = "Описание теста";
inline constexpr std::string_view kSpinEdit1Name = "Количество текстовых файлов";
inline constexpr std::string_view kSpinEdit2Name = "Уровень оценок";
inline constexpr std::string_view kSpinEdit3Name = "Количество альтернативных ответов";
inline constexpr std::string_view kSpinEdit4Name = "Сколько вопросов или разделов";
inline constexpr std::string_view kListBox1Name = "Выберите редактируемый файл";
inline constexpr std::string_view kMemo7Name = "Темы разделов";
inline constexpr std::string_view kMemo2Name = "Инструкция к вопросу";
inline constexpr std::string_view kMemo3Name = "Ввести вопрос";
inline constexpr std::string_view kMemo4Name = "Инструкция к ответам";
inline constexpr std::string_view kMemo5Name = "Вопрос";
inline constexpr std::string_view kShape1Name = "Основной цвет программы";
inline constexpr std::string_view kShape2Name = "Цвет верхней и нижней панели";
inline constexpr std::string_view kShape3Name = "Цвет центральной панели";
inline constexpr std::string_view kImage3Name = "Иконка программы";
inline constexpr std::string_view kIconButtonName = "Иконка %1";
inline constexpr std::string_view kOcencaName = "Оценка %1";
inline constexpr std::string_view kKommentName = "Сообщение %1";
inline constexpr std::string_view kProzentName = "Процент ответов %1";
inline constexpr std::string_view kKnopkiName = "Выбрать рисунок оценки %1";
inline constexpr std::string_view kRisunokDescription = "Имя рисунка %1";
inline constexpr std::string_view kOtvetyName = "Ответ %1";
inline constexpr std::string_view kBallyName = "Баллы %1";

// The exit: the question before leaving and what is said when the settings file is written.
inline constexpr std::string_view kLeaveQuestion = "Вы  уверены, что хотите покинуть программу? ";
inline constexpr std::string_view kSettingsCreated =
    "Успешно создан файл с именем: bio_0.txt ,который содержит общие установки "
    "теста.";
inline constexpr std::string_view kSettingsEdited =
    "Успешно отредактирован файл с именем: bio_0.txt ,который содержит общие "
    "установки теста.";
inline constexpr std::string_view kLeaveWithoutSavingQuestion =
    "Общие установки теста не удалось записать в файл "
    "bio_0.txt. Выйти без сохранения? Изменения не будут "
    "записаны в папку теста. Нажмите «Нет», чтобы остаться "
    "в программе, освободить место или исправить папку и "
    "затем снова нажать «Выход».";

// The instructions shown on the first page, Memo1, line by line.
extern const std::array<std::string_view, 14> kMemo1Lines;
// The choice on the first page between new files and editing (RadioGroup1).
extern const std::array<std::string_view, 2> kRadioGroup1Items;
// How the quiz program puts the questions of a file (RadioGroup2).
extern const std::array<std::string_view, 3> kRadioGroup2Items;

// The instructions above the question input (Memo2).
extern const std::string_view kMemo2Text;

// What the ten icons of the icon chooser show, for the screen reader (in the order of the icons).
extern const std::array<std::string_view, 10> kIconDescriptions;

// What the fields say of text the test's files cannot hold: "%1" is what was changed in a text
// typed or pasted; a password keeps only the characters the files hold; a picture name ("%1") that
// no file can hold, "%2" its longest length.
inline constexpr std::string_view kTextChanged = "Файлы теста хранят не всякий знак: %1.";
inline constexpr std::string_view kPasswordCharactersDropped =
    "Пароль может состоять только из знаков, которые хранят файлы теста (кириллица, "
    "латиница, цифры и знаки препинания): лишние знаки пропущены.";
inline constexpr std::string_view kPictureNameRefused =
    "Имя рисунка \"%1\" нельзя записать в файл теста: в нём есть знаки, которые файл не "
    "может хранить (например, / \\ : или буквы не из кириллицы и латиницы), или оно длиннее "
    "%2 знаков. Нажмите кнопку \"Копировать\": рисунок будет скопирован в папку с программой "
    "под подходящим именем.";

} // namespace wording::window
