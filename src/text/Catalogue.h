// Every text the user sees, by name: X(Name, GORVEL_TEXT("Context", "Russian text")).
// Russian is the source; the translations live in i18n/ and are brought up to date by
// scripts/update-translations.sh. %1, %2 ... mark what Format() puts in.
// No include guard: Texts.h includes this list once per use.

// ---- The menu ------------------------------------------------------------------
X(MenuFile, GORVEL_TEXT("Menu", "&Файл"))
X(MenuSave, GORVEL_TEXT("Menu", "&Сохранить"))
X(MenuLoad, GORVEL_TEXT("Menu", "&Загрузить"))
X(MenuExit, GORVEL_TEXT("Menu", "&Выход"))
X(MenuGame, GORVEL_TEXT("Menu", "&Игра"))
X(MenuNew, GORVEL_TEXT("Menu", "&Новая"))
X(MenuEdit, GORVEL_TEXT("Menu", "&Редактирование"))
X(MenuName, GORVEL_TEXT("Menu", "&Имя"))
X(MenuVsComputer, GORVEL_TEXT("Menu", "&Против компьютера"))
X(MenuLevel, GORVEL_TEXT("Menu", "&Уровень"))
X(MenuLevelValue, GORVEL_TEXT("Menu", "Уровень...(%1)"))
X(MenuStrong, GORVEL_TEXT("Menu", "Сильный соперник"))
X(MenuStrongTime, GORVEL_TEXT("Menu", "Время на ход..."))
X(MenuResetSettings, GORVEL_TEXT("Menu", "Сбросить настройки"))
X(MenuMoves, GORVEL_TEXT("Menu", "&Ходы"))
X(MenuShow, GORVEL_TEXT("Menu", "&Показ"))
X(MenuBack, GORVEL_TEXT("Menu", "&Назад"))
X(MenuForward, GORVEL_TEXT("Menu", "&Вперед"))
X(MenuHalfBack, GORVEL_TEXT("Menu", "На&зад на полуход"))
X(MenuHalfForward, GORVEL_TEXT("Menu", "В&перед на полуход"))
X(MenuPlay, GORVEL_TEXT("Menu", "П&оходить"))
X(MenuHint, GORVEL_TEXT("Menu", "Подсказка"))
X(MenuReview, GORVEL_TEXT("Menu", "Разбор партии"))
X(MenuView, GORVEL_TEXT("Menu", "&Вид"))
X(MenuBigger, GORVEL_TEXT("Menu", "Больше"))
X(MenuSmaller, GORVEL_TEXT("Menu", "Меньше"))
X(MenuAnalysis, GORVEL_TEXT("Menu", "Анализ"))
X(MenuCoordinates, GORVEL_TEXT("Menu", "Координаты"))
X(MenuMoveNumbers, GORVEL_TEXT("Menu", "Номера ходов"))
X(MenuLanguage, GORVEL_TEXT("Menu", "Язык"))
X(MenuHelpMenu, GORVEL_TEXT("Menu", "&?"))
X(MenuHelp, GORVEL_TEXT("Menu", "&Справка"))
X(MenuAbout, GORVEL_TEXT("Menu", "&О программе"))
X(MenuStop, GORVEL_TEXT("Menu", "&Стоп"))

// ---- Key names in the menus, as the Russian keyboard names them ------------------
X(KeySpace, GORVEL_TEXT("Keys", "Пробел"))
X(KeyUp, GORVEL_TEXT("Keys", "Вверх"))
X(KeyDown, GORVEL_TEXT("Keys", "Вниз"))
X(KeyLeft, GORVEL_TEXT("Keys", "Влево"))
X(KeyRight, GORVEL_TEXT("Keys", "Вправо"))

// ---- The status bar ------------------------------------------------------------
X(StatusTaken, GORVEL_TEXT("Status", "Занято! "))
X(StatusMissed, GORVEL_TEXT("Status", "Промазал!"))
X(StatusOut, GORVEL_TEXT("Status", "Аут!"))
X(StatusOff, GORVEL_TEXT("Status", "Мимо"))
X(StatusPosition, GORVEL_TEXT("Status", "Позиция: %1,%2"))
X(StatusTurn, GORVEL_TEXT("Status", "Должен ходить %1"))
X(StatusEditTurn, GORVEL_TEXT("Status", "Редак.-ходит любой"))
X(StatusProgress, GORVEL_TEXT("Status", " Просчитано %1 из %2 вариантов (Уровень: %3)"))
X(StatusStrongStarted, GORVEL_TEXT("Status", " Сильный соперник думает..."))
X(StatusStrongProgress, GORVEL_TEXT("Status", " Глубина %1, лучший ход %2,%3, оценка %4"))
X(StatusLoading, GORVEL_TEXT("Status", " Загрузка: %1%, Esc - прервать"))

// ---- Players -------------------------------------------------------------------
X(PlayerOne, GORVEL_TEXT("Players", "Игрок 1"))
X(PlayerTwo, GORVEL_TEXT("Players", "Игрок 2"))

// ---- Messages of the game ------------------------------------------------------
X(GameOver, GORVEL_TEXT("Messages", " Игра окончена"))
X(NoMoveMade, GORVEL_TEXT("Messages", "Ход не сделан"))
X(ValueWin, GORVEL_TEXT("Messages", "выигрыш в %1"))
X(ValueLoss, GORVEL_TEXT("Messages", "проигрыш в %1"))
X(FatalError13, GORVEL_TEXT("Messages", "Фатальная ошибка 13\r\nЗакройте программу"))
X(InternalError4, GORVEL_TEXT("Messages", "Внутреняя ошибка.№4\r\nЗакройте программу"))
X(OutOfMemory, GORVEL_TEXT("Messages", "Недостаточно памяти"))

// ---- Dialogs and commands ------------------------------------------------------
X(RenameCaption, GORVEL_TEXT("Dialogs", " Смена имени "))
X(RenamePrompt, GORVEL_TEXT("Dialogs", "Введите новое имя (старое:%1)"))
X(LevelCaption, GORVEL_TEXT("Dialogs", " Выбор уровня сложности "))
X(LevelPrompt, GORVEL_TEXT("Dialogs", "Введите уровень сложности(от 2 до %1)"))
X(StrongTimeCaption, GORVEL_TEXT("Dialogs", " Время на ход "))
X(StrongTimePrompt, GORVEL_TEXT("Dialogs", "Введите время на ход в секундах (от 0,1 до 60)"))
X(HelpMissing, GORVEL_TEXT("Dialogs", "Файл справки \"%1\" не найден"))
X(HelpTitle, GORVEL_TEXT("Dialogs", "Gorvel V0.35 — справка"))
X(NewGameCaption, GORVEL_TEXT("Dialogs", "Новая игра"))
X(NewGameKind, GORVEL_TEXT("Dialogs", "Тип игры"))
X(NewGameSize, GORVEL_TEXT("Dialogs", "Размер поля"))
X(NewGameDots, GORVEL_TEXT("Dialogs", "Gorvel"))
X(NewGameLines, GORVEL_TEXT("Dialogs", "Гомоки"))
X(NewGameLineLength, GORVEL_TEXT("Dialogs", "Число фишек в ряд"))
X(NewGameLevel, GORVEL_TEXT("Dialogs", "Уровень"))
X(NewGameVassal, GORVEL_TEXT("Dialogs", "Вассал моего вассала - не мой"))
X(ButtonOk, GORVEL_TEXT("Dialogs", "OK"))
X(ButtonCancel, GORVEL_TEXT("Dialogs", "Cancel"))
X(FolderMissing, GORVEL_TEXT("Dialogs", "Папка не существует:\n%1"))
X(FileTypeDrive, GORVEL_TEXT("Dialogs", "Диск"))
X(FileTypeLink, GORVEL_TEXT("Dialogs", "Ссылка"))
X(FileTypeFolder, GORVEL_TEXT("Dialogs", "Папка"))
X(FileTypeFile, GORVEL_TEXT("Dialogs", "Файл"))
X(FileTypeFileOf, GORVEL_TEXT("Dialogs", "Файл %1"))

// ---- The about box -------------------------------------------------------------
X(AboutToolkit, GORVEL_TEXT("About", "Библиотека %1"))
X(AboutLicence, GORVEL_TEXT("About", "Свободная программа, лицензия"))
X(AboutAuthor, GORVEL_TEXT("About", "Автор %1"))
X(AboutReports1, GORVEL_TEXT("About", "Сведения об ошибках , "))
X(AboutReports2, GORVEL_TEXT("About", "замечания и пожелания "))
X(AboutReports3, GORVEL_TEXT("About", "просьба отправлять на "))

// ---- Position files ------------------------------------------------------------
X(SaveTitle, GORVEL_TEXT("Files", "Сохранение игры"))
X(FilterDotsSave,
  GORVEL_TEXT("Files", "Позиции игры \"Gorvel\"(*.gvl)|*.gvl|Партии SGF(*.sgf)|*.sgf"))
X(FilterLinesSave, GORVEL_TEXT("Files", "Позиции игры \"Крестики-нолики\"(*.krn)|*.krn|Партии "
                                        "SGF(*.sgf)|*.sgf|Партии Gomocup(*.psq)|*.psq"))
X(FilterOpen,
  GORVEL_TEXT(
      "Files",
      "Позиции игры \"Gorvel\"(*.gvl)|*.gvl|Позиции игры \"Крестики-нолики\"(*.krn)|*.krn|Партии "
      "SGF(*.sgf)|*.sgf|Партии Gomocup(*.psq)|*.psq|Все файлы(*.*)|*.*"))
X(FileNotFound, GORVEL_TEXT("Files", "Файл не найден"))
X(NamedFileNotFound, GORVEL_TEXT("Files", "Файл %1 не найден"))
X(OneArgumentOnly,
  GORVEL_TEXT("Files", "Допустим только один параметр\n\r - имя файла с описанием позиции"))
X(CannotCreate, GORVEL_TEXT("Files", "Ошибка создания файла"))
X(DiskFull, GORVEL_TEXT("Files", " Не хватает места на диске.\r\nЗапись прервана"))
X(WriteError, GORVEL_TEXT("Files", "Ошибка ввода-вывода при записи файла"))
X(ReadError, GORVEL_TEXT("Files", "Ошибка ввода-вывода при чтении файла"))
X(CannotOpen, GORVEL_TEXT("Files", "Ошибка открытия файла"))
X(BadLine1, GORVEL_TEXT("Files", "Неверный формат файла(Строка:1)"))
X(BadLine2, GORVEL_TEXT("Files", "Неверный формат файла(Строка:2)"))
X(BadLineLength, GORVEL_TEXT("Files", "Недопустимый размер линии"))
X(BadBoardSize, GORVEL_TEXT("Files", "Недопустимый размер доски(Строка:2)"))
X(BadLine, GORVEL_TEXT("Files", "Ошибка в файле\r\nСтрока:%1\r\nЗагрузка прекращена"))
X(DotsNotIn, GORVEL_TEXT("Files", "Игру в точки не записать в файл %1"))
X(LinesNotInGvl, GORVEL_TEXT("Files", "Пять в ряд не записать в файл .gvl"))

// ---- Records of other programs -------------------------------------------------
X(RecordError, GORVEL_TEXT("Records", "Ошибка в записи %1\r\n"))
X(RecordLine, GORVEL_TEXT("Records", "Строка %1"))
X(RecordMove, GORVEL_TEXT("Records", "Ход %1"))
X(RecordNode, GORVEL_TEXT("Records", "Узел %1"))
X(RecordPlace, GORVEL_TEXT("Records", "строка %1, столбец %2"))
X(RecordPlaceFirst, GORVEL_TEXT("Records", "Строка %1, столбец %2"))
X(RecordTaken, GORVEL_TEXT("Records", "точка уже занята"))
X(RecordNotSquare,
  GORVEL_TEXT("Records", "Доска записи %1 x %2 не квадратная: партия поставлена на доску %3 x %3"))
X(PsqNoHeader, GORVEL_TEXT("Records", "ожидалось \"Piskvorky ШxВ\", размер доски"))
X(PsqBoardRange, GORVEL_TEXT("Records", "доска не от 1 до 64 линий"))
X(PsqBoardSmall, GORVEL_TEXT("Records", "доска меньше 5 линий"))
X(PsqNotAMove, GORVEL_TEXT("Records", "ожидался ход \"столбец,строка,время\""))
X(PsqOffBoard, GORVEL_TEXT("Records", "точка %1,%2 вне доски"))
X(PsqMoveAfterNames, GORVEL_TEXT("Records", "ход после имён игроков"))
X(PsqOnlyLines, GORVEL_TEXT("Records", "В записи .psq бывает только пять в ряд, а не игра в точки"))
X(PsqOnlyFive,
  GORVEL_TEXT("Records", "Записи .psq знают только линии из пяти, а в этой игре линия из %1"))
X(PsqWrongPlayer,
  GORVEL_TEXT("Records",
              "Ход %1 сделал не тот игрок: в записи .psq игроки ходят по очереди, первым первый"))
X(SgfUnclosedValue, GORVEL_TEXT("Records", "значение не закрыто скобкой \"]\""))
X(SgfNoCapitals, GORVEL_TEXT("Records", "имя свойства без заглавных букв"))
X(SgfNoValue, GORVEL_TEXT("Records", "у свойства %1 нет значения в скобках \"[ ]\""))
X(SgfNoStart, GORVEL_TEXT("Records", "Нет начала записи \"(;\""))
X(SgfUnclosedParen, GORVEL_TEXT("Records", "скобка \"(\" не закрыта"))
X(SgfNodeAfterVariations, GORVEL_TEXT("Records", "узел после вариантов: ожидалась \"(\" или \")\""))
X(SgfUnexpected, GORVEL_TEXT("Records", "неожиданный символ, ожидалось \";\", \"(\" или \")\""))
X(SgfSemicolonExpected, GORVEL_TEXT("Records", "после \"(\" ожидалась \";\""))
X(SgfNoGame, GORVEL_TEXT("Records", "Узел 1: нет свойства GM, игра записи не названа"))
X(SgfOtherGame,
  GORVEL_TEXT("Records", "запись другой игры; читаются игра в точки (GM[40]) и пять в ряд (GM[4])"))
X(SgfLineLength, GORVEL_TEXT("Records", "длина линии не от 3 до 6"))
X(SgfNoSize, GORVEL_TEXT("Records", "Узел 1: нет свойства SZ, размер доски не указан"))
X(SgfBadSize, GORVEL_TEXT("Records", "неверный размер доски"))
X(SgfBoardLarge, GORVEL_TEXT("Records", "доска больше 64 линий"))
X(SgfBoardSmall, GORVEL_TEXT("Records", "доска меньше %1 линий"))
X(SgfPointLetters, GORVEL_TEXT("Records", "точка пишется двумя буквами a-z, A-Z"))
X(SgfOffBoard, GORVEL_TEXT("Records", "точка вне доски"))
X(SgfCornersSwapped, GORVEL_TEXT("Records", "углы прямоугольника перепутаны"))
X(SgfNoNodes, GORVEL_TEXT("Records", "В записи нет ни одного узла"))
X(SgfNoRemoval, GORVEL_TEXT("Records", "снятие точек с доски (AE) не поддерживается"))
X(SgfMoveBeyondLetters,
  GORVEL_TEXT("Records", "Ход %1 (%2:%3,%4) не записать в SGF: его буквы называют только 52 линии"))

// ---- Languages, each named in its own ----------------------------------------------
X(LanguageRussian, GORVEL_TEXT("Languages", "Русский"))
X(LanguageEnglish, GORVEL_TEXT("Languages", "English"))

// ---- Settings kept between runs ---------------------------------------------------
X(SettingsUnreadable,
  GORVEL_TEXT("Settings", "Файл настроек %1 не читается.\r\nВзяты начальные настройки."))
X(SettingsMalformed,
  GORVEL_TEXT("Settings", "Файл настроек %1 испорчен.\r\nВзяты начальные настройки."))
X(SettingsBadValues,
  GORVEL_TEXT("Settings", "В файле настроек %1 неверные значения: %2.\r\nДля них взяты начальные."))
X(SettingsUnwritable,
  GORVEL_TEXT("Settings",
              "Настройки не записать в %1.\r\nИгра идёт дальше, но настройки не будут запомнены."))

// ---- Said on stderr ------------------------------------------------------------
X(QtRussianMissing,
  GORVEL_TEXT("Console",
              "gorvel: перевод Qt qtbase_ru не найден в %1, диалоги Qt будут на английском"))

// ---- What the computer thinks: the hint, the analysis, the review -------------------
X(HintWorking, GORVEL_TEXT("Analysis", "Подсказка..."))
X(HintMove, GORVEL_TEXT("Analysis", "Подсказка: %1"))
X(HintValue, GORVEL_TEXT("Analysis", ", оценка %1"))
X(HintLine, GORVEL_TEXT("Analysis", ", линия: %1"))
X(ReviewTitle, GORVEL_TEXT("Analysis", "Разбор партии"))
X(ReviewCancelButton, GORVEL_TEXT("Analysis", "Отменить"))
X(ReviewSaveButton, GORVEL_TEXT("Analysis", "Сохранить..."))
X(ReviewRunning, GORVEL_TEXT("Analysis", "Оценка ходов..."))
X(ReviewCancelled, GORVEL_TEXT("Analysis", "Разбор прерван"))
X(ReviewNoBlunders, GORVEL_TEXT("Analysis", "Грубых ошибок нет"))
X(ReviewWorstMoves, GORVEL_TEXT("Analysis", "Больше всего потеряли:"))
X(ReviewWorstMove, GORVEL_TEXT("Analysis", "%1. %2 (%3, лучше %4)"))
X(ReviewSaveTitle, GORVEL_TEXT("Analysis", "Сохранение разбора"))
X(ReviewSaveFilter, GORVEL_TEXT("Analysis", "Текст(*.txt)|*.txt"))
