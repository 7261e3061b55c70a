<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>About</name>
    <message>
        <source>Библиотека %1</source>
        <translation>Library %1</translation>
    </message>
    <message>
        <source>Свободная программа, лицензия</source>
        <translation>Free software, licence</translation>
    </message>
    <message>
        <source>Автор %1</source>
        <translation>Author %1</translation>
    </message>
    <message>
        <source>Сведения об ошибках , </source>
        <translation>Bug reports, remarks </translation>
    </message>
    <message>
        <source>замечания и пожелания </source>
        <translation>and wishes are welcome </translation>
    </message>
    <message>
        <source>просьба отправлять на </source>
        <translation>at the address </translation>
    </message>
</context>
<context>
    <name>Analysis</name>
    <message>
        <source>Подсказка...</source>
        <translation>Hint...</translation>
    </message>
    <message>
        <source>Подсказка: %1</source>
        <translation>Hint: %1</translation>
    </message>
    <message>
        <source>, оценка %1</source>
        <translation>, value %1</translation>
    </message>
    <message>
        <source>, линия: %1</source>
        <translation>, line: %1</translation>
    </message>
    <message>
        <source>Разбор партии</source>
        <translation>Review the game</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Оценка ходов...</source>
        <translation>Valuing the moves...</translation>
    </message>
    <message>
        <source>Разбор прерван</source>
        <translation>Review cancelled</translation>
    </message>
    <message>
        <source>Грубых ошибок нет</source>
        <translation>No blunders</translation>
    </message>
    <message>
        <source>Больше всего потеряли:</source>
        <translation>Lost the most:</translation>
    </message>
    <message>
        <source>%1. %2 (%3, лучше %4)</source>
        <translation>%1. %2 (%3, better %4)</translation>
    </message>
    <message>
        <source>Сохранение разбора</source>
        <translation>Save the review</translation>
    </message>
    <message>
        <source>Текст(*.txt)|*.txt</source>
        <translation>Text(*.txt)|*.txt</translation>
    </message>
</context>
<context>
    <name>Console</name>
    <message>
        <source>gorvel: перевод Qt qtbase_ru не найден в %1, диалоги Qt будут на английском</source>
        <translation>gorvel: Qt translation qtbase_ru not found in %1, Qt dialogs will be in English</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source> Смена имени </source>
        <translation> Change name </translation>
    </message>
    <message>
        <source>Введите новое имя (старое:%1)</source>
        <translation>Enter the new name (old: %1)</translation>
    </message>
    <message>
        <source> Выбор уровня сложности </source>
        <translation> Choose the level </translation>
    </message>
    <message>
        <source>Введите уровень сложности(от 2 до %1)</source>
        <translation>Enter the level (from 2 to %1)</translation>
    </message>
    <message>
        <source>Файл справки &quot;%1&quot; не найден</source>
        <translation>Help file &quot;%1&quot; not found</translation>
    </message>
    <message>
        <source>Gorvel V0.35 — справка</source>
        <translation>Gorvel V0.35 — help</translation>
    </message>
    <message>
        <source>Новая игра</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Тип игры</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Размер поля</source>
        <translation>Board lines</translation>
    </message>
    <message>
        <source>Gorvel</source>
        <translation>Gorvel</translation>
    </message>
    <message>
        <source>Гомоки</source>
        <translation>Gomoku</translation>
    </message>
    <message>
        <source>Число фишек в ряд</source>
        <translation>Stones in a row</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Вассал моего вассала - не мой</source>
        <translation>My vassal&apos;s vassal is not my vassal</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Папка не существует:
%1</source>
        <translation>The folder does not exist:
%1</translation>
    </message>
    <message>
        <source>Диск</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Ссылка</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Папка</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Файл %1</source>
        <translation>%1 file</translation>
    </message>
    <message>
        <source> Время на ход </source>
        <translation> Time per move </translation>
    </message>
    <message>
        <source>Введите время на ход в секундах (от 0,1 до 60)</source>
        <translation>Enter the time per move in seconds (0.1 to 60)</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>Программа-соперник «%1» остановлена: %2.<byte value="xd"/>
Партия осталась как была</source>
        <translation>The opponent program “%1” was stopped: %2.<byte value="xd"/>
The game is as it was</translation>
    </message>
    <message>
        <source>Программа-соперник «%1» играет только пять в ряд, а в этой игре линия из %2.<byte value="xd"/>
Ход не сделан</source>
        <translation>The opponent program “%1” plays rows of five only, and this game has rows of %2.<byte value="xd"/>
No move made</translation>
    </message>
    <message>
        <source>программы здесь не запускаются</source>
        <translation>programs cannot be started here</translation>
    </message>
    <message>
        <source>не запускается (%1)</source>
        <translation>it does not start (%1)</translation>
    </message>
    <message>
        <source>завершилась сигналом %1</source>
        <translation>it was ended by signal %1</translation>
    </message>
    <message>
        <source>завершилась сама, код %1</source>
        <translation>it ended by itself with status %1</translation>
    </message>
    <message>
        <source>не ответила ходом за %1 с</source>
        <translation>it gave no move within %1 s</translation>
    </message>
    <message>
        <source>не начала партию за %1 с</source>
        <translation>it did not start the game within %1 s</translation>
    </message>
    <message>
        <source>ход %1 не принят</source>
        <translation>its move %1 was not accepted</translation>
    </message>
    <message>
        <source>отказ начать партию: %1</source>
        <translation>it refused to start the game: %1</translation>
    </message>
    <message>
        <source>отказ ходить: %1</source>
        <translation>it refused to move: %1</translation>
    </message>
    <message>
        <source>ход %1, о котором не просили</source>
        <translation>it played %1 unasked</translation>
    </message>
    <message>
        <source>ход за край доски %1</source>
        <translation>it played %1, off the board</translation>
    </message>
    <message>
        <source>ход на занятую клетку %1</source>
        <translation>it played %1, a taken cell</translation>
    </message>
    <message>
        <source>непонятный ответ &quot;%1&quot;</source>
        <translation>it answered &quot;%1&quot;, which means nothing</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Программа-соперник ничего не писала в поток ошибок</source>
        <translation>The opponent program wrote nothing to its error output</translation>
    </message>
    <message>
        <source>Поток ошибок программы «%1»:<byte value="xd"/>
%2</source>
        <translation>Error output of the program “%1”:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Программа-соперник</source>
        <translation>Opponent program</translation>
    </message>
    <message>
        <source>Программы-соперники (pbrain-*)|pbrain-*|Все файлы(*)|*</source>
        <translation>Opponent programs (pbrain-*)|pbrain-*|All files(*)|*</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Сохранение игры</source>
        <translation>Save the game</translation>
    </message>
    <message>
        <source>Позиции игры &quot;Gorvel&quot;(*.gvl)|*.gvl|Партии SGF(*.sgf)|*.sgf</source>
        <translation>&quot;Gorvel&quot; positions(*.gvl)|*.gvl|SGF games(*.sgf)|*.sgf</translation>
    </message>
    <message>
        <source>Позиции игры &quot;Крестики-нолики&quot;(*.krn)|*.krn|Партии SGF(*.sgf)|*.sgf|Партии Gomocup(*.psq)|*.psq</source>
        <translation>Five-in-a-row positions(*.krn)|*.krn|SGF games(*.sgf)|*.sgf|Gomocup games(*.psq)|*.psq</translation>
    </message>
    <message>
        <source>Позиции игры &quot;Gorvel&quot;(*.gvl)|*.gvl|Позиции игры &quot;Крестики-нолики&quot;(*.krn)|*.krn|Партии SGF(*.sgf)|*.sgf|Партии Gomocup(*.psq)|*.psq|Все файлы(*.*)|*.*</source>
        <translation>&quot;Gorvel&quot; positions(*.gvl)|*.gvl|Five-in-a-row positions(*.krn)|*.krn|SGF games(*.sgf)|*.sgf|Gomocup games(*.psq)|*.psq|All files(*.*)|*.*</translation>
    </message>
    <message>
        <source>Файл не найден</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Файл %1 не найден</source>
        <translation>File %1 not found</translation>
    </message>
    <message>
        <source>Допустим только один параметр
<byte value="xd"/> - имя файла с описанием позиции</source>
        <translation>Only one argument is allowed
<byte value="xd"/> - the name of a position file</translation>
    </message>
    <message>
        <source>Ошибка создания файла</source>
        <translation>Cannot create the file</translation>
    </message>
    <message>
        <source> Не хватает места на диске.<byte value="xd"/>
Запись прервана</source>
        <translation> Not enough space on the disk.<byte value="xd"/>
Saving stopped</translation>
    </message>
    <message>
        <source>Ошибка ввода-вывода при записи файла</source>
        <translation>Input/output error while writing the file</translation>
    </message>
    <message>
        <source>Ошибка ввода-вывода при чтении файла</source>
        <translation>Input/output error while reading the file</translation>
    </message>
    <message>
        <source>Ошибка открытия файла</source>
        <translation>Cannot open the file</translation>
    </message>
    <message>
        <source>Неверный формат файла(Строка:1)</source>
        <translation>Bad file format(Line:1)</translation>
    </message>
    <message>
        <source>Неверный формат файла(Строка:2)</source>
        <translation>Bad file format(Line:2)</translation>
    </message>
    <message>
        <source>Недопустимый размер линии</source>
        <translation>Row length not allowed</translation>
    </message>
    <message>
        <source>Недопустимый размер доски(Строка:2)</source>
        <translation>Board size not allowed(Line:2)</translation>
    </message>
    <message>
        <source>Ошибка в файле<byte value="xd"/>
Строка:%1<byte value="xd"/>
Загрузка прекращена</source>
        <translation>Error in the file<byte value="xd"/>
Line:%1<byte value="xd"/>
Loading stopped</translation>
    </message>
    <message>
        <source>Игру в точки не записать в файл %1</source>
        <translation>A dots game cannot be written to a %1 file</translation>
    </message>
    <message>
        <source>Пять в ряд не записать в файл .gvl</source>
        <translation>Five-in-a-row cannot be written to a .gvl file</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>Пробел</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Влево</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Вправо</source>
        <translation>Right</translation>
    </message>
</context>
<context>
    <name>Languages</name>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Загрузить</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Игра</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Новая</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Редактирование</source>
        <translation>&amp;Edit mode</translation>
    </message>
    <message>
        <source>&amp;Имя</source>
        <translation>Na&amp;me</translation>
    </message>
    <message>
        <source>&amp;Против компьютера</source>
        <translation>Against the &amp;computer</translation>
    </message>
    <message>
        <source>&amp;Уровень</source>
        <translation>&amp;Level</translation>
    </message>
    <message>
        <source>Уровень...(%1)</source>
        <translation>Level...(%1)</translation>
    </message>
    <message>
        <source>Сбросить настройки</source>
        <translation>Reset settings</translation>
    </message>
    <message>
        <source>&amp;Ходы</source>
        <translation>&amp;Moves</translation>
    </message>
    <message>
        <source>&amp;Показ</source>
        <translation>&amp;Show last</translation>
    </message>
    <message>
        <source>&amp;Назад</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>&amp;Вперед</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>На&amp;зад на полуход</source>
        <translation>Back &amp;half a move</translation>
    </message>
    <message>
        <source>В&amp;перед на полуход</source>
        <translation>Forward half a mo&amp;ve</translation>
    </message>
    <message>
        <source>П&amp;оходить</source>
        <translation>&amp;Play for me</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Больше</source>
        <translation>Bigger</translation>
    </message>
    <message>
        <source>Меньше</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>Координаты</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>Номера ходов</source>
        <translation>Move numbers</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Стоп</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Соперник: программа...</source>
        <translation>Opponent: a program...</translation>
    </message>
    <message>
        <source>Ошибки программы-соперника...</source>
        <translation>Errors of the opponent program...</translation>
    </message>
    <message>
        <source>Сильный соперник</source>
        <translation>Strong opponent</translation>
    </message>
    <message>
        <source>Время на ход...</source>
        <translation>Time per move...</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Разбор партии</source>
        <translation>Review the game</translation>
    </message>
    <message>
        <source>Анализ</source>
        <translation>Analysis</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source> Игра окончена</source>
        <translation> Game over</translation>
    </message>
    <message>
        <source>Ход не сделан</source>
        <translation>No move made</translation>
    </message>
    <message>
        <source>Фатальная ошибка 13<byte value="xd"/>
Закройте программу</source>
        <translation>Fatal error 13<byte value="xd"/>
Close the program</translation>
    </message>
    <message>
        <source>Внутреняя ошибка.№4<byte value="xd"/>
Закройте программу</source>
        <translation>Internal error No. 4<byte value="xd"/>
Close the program</translation>
    </message>
    <message>
        <source>Недостаточно памяти</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>выигрыш в %1</source>
        <translation>win in %1</translation>
    </message>
    <message>
        <source>проигрыш в %1</source>
        <translation>loss in %1</translation>
    </message>
</context>
<context>
    <name>Players</name>
    <message>
        <source>Игрок 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Игрок 2</source>
        <translation>Player 2</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>Ошибка в записи %1<byte value="xd"/>
</source>
        <translation>Error in the %1 record<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Строка %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>Ход %1</source>
        <translation>Move %1</translation>
    </message>
    <message>
        <source>Узел %1</source>
        <translation>Node %1</translation>
    </message>
    <message>
        <source>строка %1, столбец %2</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>Строка %1, столбец %2</source>
        <translation>Line %1, column %2</translation>
    </message>
    <message>
        <source>точка уже занята</source>
        <translation>the point is taken already</translation>
    </message>
    <message>
        <source>Доска записи %1 x %2 не квадратная: партия поставлена на доску %3 x %3</source>
        <translation>The record&apos;s board %1 x %2 is not square: the game is set on a board of %3 x %3</translation>
    </message>
    <message>
        <source>ожидалось &quot;Piskvorky ШxВ&quot;, размер доски</source>
        <translation>expected &quot;Piskvorky WxH&quot;, the board size</translation>
    </message>
    <message>
        <source>доска не от 1 до 64 линий</source>
        <translation>board not of 1 to 64 lines</translation>
    </message>
    <message>
        <source>доска меньше 5 линий</source>
        <translation>board of fewer than 5 lines</translation>
    </message>
    <message>
        <source>ожидался ход &quot;столбец,строка,время&quot;</source>
        <translation>expected a move &quot;column,row,time&quot;</translation>
    </message>
    <message>
        <source>точка %1,%2 вне доски</source>
        <translation>point %1,%2 off the board</translation>
    </message>
    <message>
        <source>ход после имён игроков</source>
        <translation>a move after the players&apos; names</translation>
    </message>
    <message>
        <source>В записи .psq бывает только пять в ряд, а не игра в точки</source>
        <translation>A .psq record holds only five-in-a-row, not the dots game</translation>
    </message>
    <message>
        <source>Записи .psq знают только линии из пяти, а в этой игре линия из %1</source>
        <translation>.psq records know only rows of five, and this game has rows of %1</translation>
    </message>
    <message>
        <source>Ход %1 сделал не тот игрок: в записи .psq игроки ходят по очереди, первым первый</source>
        <translation>Move %1 was made by the wrong player: in a .psq record the players take turns, the first player first</translation>
    </message>
    <message>
        <source>значение не закрыто скобкой &quot;]&quot;</source>
        <translation>value not closed by &quot;]&quot;</translation>
    </message>
    <message>
        <source>имя свойства без заглавных букв</source>
        <translation>property name without capital letters</translation>
    </message>
    <message>
        <source>у свойства %1 нет значения в скобках &quot;[ ]&quot;</source>
        <translation>property %1 has no value in brackets &quot;[ ]&quot;</translation>
    </message>
    <message>
        <source>Нет начала записи &quot;(;&quot;</source>
        <translation>No start of the record &quot;(;&quot;</translation>
    </message>
    <message>
        <source>скобка &quot;(&quot; не закрыта</source>
        <translation>bracket &quot;(&quot; not closed</translation>
    </message>
    <message>
        <source>узел после вариантов: ожидалась &quot;(&quot; или &quot;)&quot;</source>
        <translation>a node after the variations: expected &quot;(&quot; or &quot;)&quot;</translation>
    </message>
    <message>
        <source>неожиданный символ, ожидалось &quot;;&quot;, &quot;(&quot; или &quot;)&quot;</source>
        <translation>unexpected character, expected &quot;;&quot;, &quot;(&quot; or &quot;)&quot;</translation>
    </message>
    <message>
        <source>после &quot;(&quot; ожидалась &quot;;&quot;</source>
        <translation>expected &quot;;&quot; after &quot;(&quot;</translation>
    </message>
    <message>
        <source>Узел 1: нет свойства GM, игра записи не названа</source>
        <translation>Node 1: no GM property, the record names no game</translation>
    </message>
    <message>
        <source>запись другой игры; читаются игра в точки (GM[40]) и пять в ряд (GM[4])</source>
        <translation>a record of another game; the dots game (GM[40]) and five-in-a-row (GM[4]) are read</translation>
    </message>
    <message>
        <source>длина линии не от 3 до 6</source>
        <translation>row length not from 3 to 6</translation>
    </message>
    <message>
        <source>Узел 1: нет свойства SZ, размер доски не указан</source>
        <translation>Node 1: no SZ property, the board size is not given</translation>
    </message>
    <message>
        <source>неверный размер доски</source>
        <translation>bad board size</translation>
    </message>
    <message>
        <source>доска больше 64 линий</source>
        <translation>board larger than 64 lines</translation>
    </message>
    <message>
        <source>доска меньше %1 линий</source>
        <translation>board smaller than %1 lines</translation>
    </message>
    <message>
        <source>точка пишется двумя буквами a-z, A-Z</source>
        <translation>a point is written with two letters a-z, A-Z</translation>
    </message>
    <message>
        <source>точка вне доски</source>
        <translation>point off the board</translation>
    </message>
    <message>
        <source>углы прямоугольника перепутаны</source>
        <translation>the corners of the rectangle are swapped</translation>
    </message>
    <message>
        <source>В записи нет ни одного узла</source>
        <translation>The record has no node</translation>
    </message>
    <message>
        <source>снятие точек с доски (AE) не поддерживается</source>
        <translation>taking dots off the board (AE) is not supported</translation>
    </message>
    <message>
        <source>Ход %1 (%2:%3,%4) не записать в SGF: его буквы называют только 52 линии</source>
        <translation>Move %1 (%2:%3,%4) cannot be written to SGF: its letters name only 52 lines</translation>
    </message>
    <message>
        <source>Запись SGF названа игрой GM[%1], а не пять в ряд (GM[4]): она прочитана как пять в ряд</source>
        <translation>The SGF record names the game GM[%1], not five-in-a-row (GM[4]): it was read as five-in-a-row</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Файл настроек %1 не читается.<byte value="xd"/>
Взяты начальные настройки.</source>
        <translation>The settings file %1 cannot be read.<byte value="xd"/>
The default settings are used.</translation>
    </message>
    <message>
        <source>Файл настроек %1 испорчен.<byte value="xd"/>
Взяты начальные настройки.</source>
        <translation>The settings file %1 is damaged.<byte value="xd"/>
The default settings are used.</translation>
    </message>
    <message>
        <source>В файле настроек %1 неверные значения: %2.<byte value="xd"/>
Для них взяты начальные.</source>
        <translation>The settings file %1 has bad values: %2.<byte value="xd"/>
Their defaults are used.</translation>
    </message>
    <message>
        <source>Настройки не записать в %1.<byte value="xd"/>
Игра идёт дальше, но настройки не будут запомнены.</source>
        <translation>The settings cannot be written to %1.<byte value="xd"/>
The game goes on, but the settings will not be remembered.</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>Занято! </source>
        <translation>Taken! </translation>
    </message>
    <message>
        <source>Промазал!</source>
        <translation>Missed!</translation>
    </message>
    <message>
        <source>Аут!</source>
        <translation>Off the board!</translation>
    </message>
    <message>
        <source>Мимо</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Позиция: %1,%2</source>
        <translation>Position: %1,%2</translation>
    </message>
    <message>
        <source>Должен ходить %1</source>
        <translation>To move: %1</translation>
    </message>
    <message>
        <source>Редак.-ходит любой</source>
        <translation>Edit: anyone moves</translation>
    </message>
    <message>
        <source> Просчитано %1 из %2 вариантов (Уровень: %3)</source>
        <translation> Searched %1 of %2 moves (Level: %3)</translation>
    </message>
    <message>
        <source> Сильный соперник думает...</source>
        <translation> The strong opponent is thinking...</translation>
    </message>
    <message>
        <source> Глубина %1, лучший ход %2,%3, оценка %4</source>
        <translation> Depth %1, best move %2,%3, value %4</translation>
    </message>
    <message>
        <source> Загрузка: %1%, Esc - прервать</source>
        <translation> Loading: %1%, Esc to stop</translation>
    </message>
</context>
</TS>
