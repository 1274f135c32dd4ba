// Long texts that more than one handler puts on screen.
#pragma once

#include <QString>

namespace texts {

// The instructions above the question input.
inline const QString kMemo2Text = QStringLiteral(
    "Введите вопрос и выберите, сколько будет альтернативных ответов (не более 8), потом нажмите кнопку ВВОД "
    "и "
    "заполните все предлагаемые поля. Нумеровать вопросы не надо.                     ***ВОПРОС***");

} // namespace texts
