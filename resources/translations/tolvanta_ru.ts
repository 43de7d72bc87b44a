<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>tolvanta::BudgetPage</name>
    <message>
        <source>Бюджет невизначеності</source>
        <translation>Бюджет неопределенности</translation>
    </message>
    <message>
        <source>Рівень довіри</source>
        <translation>Уровень доверия</translation>
    </message>
    <message>
        <source>Розподіл вихідної величини:</source>
        <translation>Распределение выходной величины:</translation>
    </message>
    <message>
        <source>Нормальний</source>
        <translation>Нормальное</translation>
    </message>
    <message>
        <source>Рівномірний</source>
        <translation>Равномерное</translation>
    </message>
    <message>
        <source>Розподіл Стюдента</source>
        <translation>Распределение Стюдента</translation>
    </message>
    <message>
        <source>Не заданий(автоматичний)</source>
        <translation>Не задано(автоматически)</translation>
    </message>
    <message>
        <source>Коефіцієнт охоплення(покриття)</source>
        <translation>Коэффициент охвата(покрытия)</translation>
    </message>
    <message>
        <source>Стандартна невизначеність</source>
        <translation>Стандартная неопределенность</translation>
    </message>
    <message>
        <source>Розширена невизначеність</source>
        <translation>Расширенная неопределенность</translation>
    </message>
    <message>
        <source>Степені свободи:</source>
        <translation>Степени свободы:</translation>
    </message>
</context>
<context>
    <name>tolvanta::ExitDialog</name>
    <message>
        <source>Вихід</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Зберегти поточну роботу?</source>
        <translation>Сохранить текущую работу?</translation>
    </message>
    <message>
        <source>Так</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Повернутися</source>
        <translation>Вернуться</translation>
    </message>
    <message>
        <source>Ні</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>tolvanta::CorrelationPage</name>
    <message>
        <source>Вибір джерела невизначеності</source>
        <translation>Выбор источника неопределенности</translation>
    </message>
    <message>
        <source>Матриця кореляції</source>
        <translation>Матрица корреляции</translation>
    </message>
    <message>
        <source>Задати коефіцієнти кореляціїї</source>
        <translation>Задать коэффициенты корреляции</translation>
    </message>
    <message>
        <source>корелює з:</source>
        <translation>коррелирует с:</translation>
    </message>
    <message>
        <source>Коефіцієнт кореляції:</source>
        <translation>Коэффициент корреляции:</translation>
    </message>
    <message>
        <source>Змінити</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Змінити поточне значення коефіцієнта кореляції</source>
        <translation>Изменить текущее значение коэффициента корреляции</translation>
    </message>
    <message>
        <source>Вирахувати</source>
        <translation>Вычислить</translation>
    </message>
</context>
<context>
    <name>tolvanta::MainWindow</name>
    <message>
        <source>Головне та вкладені оцінювання. Натисніть для переходу</source>
        <translation>Главное и вложенные оценивания. Нажмите для перехода</translation>
    </message>
    <message>
        <source>Модель оцінювання</source>
        <translation>Модель оценивания</translation>
    </message>
    <message>
        <source>Джерела(складові) невизначеності</source>
        <translation>Источники(составляющие) неопределенности</translation>
    </message>
    <message>
        <source>Кореляція</source>
        <translation>Корреляция</translation>
    </message>
    <message>
        <source>Бюджет невизначеності</source>
        <translation>Бюджет неопределенности</translation>
    </message>
    <message>
        <source>У дане поле вводиться опис вимірювання та оцінювання невизначеності</source>
        <translation>В данное поле вводится описание измерения и оценивания неопределенности</translation>
    </message>
    <message>
        <source>У дане поле вводиться текстовий опис математичної моделі вимірювання, короткий опис змінних</source>
        <translation>В данное поле вводится текстовое описание математической модели измерения, краткое описание переменных</translation>
    </message>
    <message>
        <source>Формула математичної моделі:</source>
        <translation>Формула математической модели:</translation>
    </message>
    <message>
        <source>Редагувати</source>
        <translation>Редактировать</translation>
    </message>
    <message>
        <source>Редагування формули математичної моделі</source>
        <translation>Редактирование формулы математической модели</translation>
    </message>
    <message>
        <source>Одиниця вимірювання результату:</source>
        <translation>Единица измерения результата:</translation>
    </message>
    <message>
        <source>Математична модель вимірювання</source>
        <translation>Математическая модель измерения</translation>
    </message>
    <message>
        <source>Натисніть для редагування</source>
        <translation>Нажмите для редактирования</translation>
    </message>
    <message>
        <source>Опис оцінювання:</source>
        <translation>Описание оценивания:</translation>
    </message>
    <message>
        <source>Опис моделі:</source>
        <translation>Описание модели:</translation>
    </message>
    <message>
        <source>Новий</source>
        <translation>Новый</translation>
    </message>
    <message>
        <source>Створити новий файл оцінювання</source>
        <translation>Создать новый файл оценивания</translation>
    </message>
    <message>
        <source>Відкрити...</source>
        <translation>Открыть...</translation>
    </message>
    <message>
        <source>Відкрити файл оцінювання</source>
        <translation>Открыть файл оценивания</translation>
    </message>
    <message>
        <source>Зберегти</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Зберегти дані у поточний файл</source>
        <translation>Сохранить данные в текущий файл</translation>
    </message>
    <message>
        <source>Зберегти як...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Зберегти дані у новий файл</source>
        <translation>Сохранить данные в новый файл</translation>
    </message>
    <message>
        <source>Скасувати зміну</source>
        <translation>Отменить изменение</translation>
    </message>
    <message>
        <source>Скасувати останню зміну</source>
        <translation>Отменить последнее изменение</translation>
    </message>
    <message>
        <source>Повторити зміну</source>
        <translation>Повторить изменение</translation>
    </message>
    <message>
        <source>Повторити скасовану зміну</source>
        <translation>Повторить отменённое изменение</translation>
    </message>
    <message>
        <source>Останні файли</source>
        <translation>Последние файлы</translation>
    </message>
    <message>
        <source>Редагування</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Вийти</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Обчислити</source>
        <translation>Вычислить</translation>
    </message>
    <message>
        <source>Друк звіту...</source>
        <translation>Печать отчета...</translation>
    </message>
    <message>
        <source>Опції...</source>
        <translation>Опции...</translation>
    </message>
    <message>
        <source>Діаграма Парето...</source>
        <translation>Диаграмма Парето...</translation>
    </message>
    <message>
        <source>-&gt;Приклади&lt;-</source>
        <translation>-&gt;Примеры&lt;-</translation>
    </message>
    <message>
        <source>Просте зважування</source>
        <translation>Простое взвешивание</translation>
    </message>
    <message>
        <source>Сила струму(додаток Б РМГ 43-2001)</source>
        <translation>Сила тока(приложение Б РМГ 43-2001)</translation>
    </message>
    <message>
        <source>Виготовлення стандартного розчину</source>
        <translation>Приготовление стандартного раствора</translation>
    </message>
    <message>
        <source>Вивільнення кадмію з керамічного посуду</source>
        <translation>Высвобождение кадмия из керамической посуды</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Робота</source>
        <translation>Работа</translation>
    </message>
    <message>
        <source>Мова</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Українська мова</source>
        <translation>Українська мова</translation>
    </message>
    <message>
        <source>Русский язык</source>
        <translation>Русский язык</translation>
    </message>
    <message>
        <source>Про програму</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Відкрити файл невизначеності</source>
        <translation>Открыть файл неопределенности</translation>
    </message>
    <message>
        <source>Файли невизначеності (*.tvl)</source>
        <translation>Файлы неопределенности (*.tvl)</translation>
    </message>
    <message>
        <source>Будь-які файли (*)</source>
        <translation>Любые файлы (*)</translation>
    </message>
    <message>
        <source>Зберегти файл невизначеності</source>
        <translation>Сохранить файл неопределенности</translation>
    </message>
    <message>
        <source>Калібрування маси (JCGM 101, метод Монте-Карло)</source>
        <translation>Калибровка массы (JCGM 101, метод Монте-Карло)</translation>
    </message>
    <message>
        <source>Метод Монте-Карло...</source>
        <translation>Метод Монте-Карло...</translation>
    </message>
    <message>
        <source>Поширення розподілів методом Монте-Карло та перевірка результату GUM</source>
        <translation>Распространение распределений методом Монте-Карло и проверка результата GUM</translation>
    </message>
    <message>
        <source>Відповідність допуску...</source>
        <translation>Соответствие допуску...</translation>
    </message>
    <message>
        <source>Імовірність відповідності, рішення за правилом, межі приймання та ризики</source>
        <translation>Вероятность соответствия, решение по правилу, границы приемки и риски</translation>
    </message>
</context>
<context>
    <name>tolvanta::SourcePage</name>
    <message>
        <source>Додати нову...</source>
        <translation>Добавить новую...</translation>
    </message>
    <message>
        <source>Додання нового джерела невизначеності</source>
        <translation>Добавление нового источника неопределенности</translation>
    </message>
    <message>
        <source>Підтвердити зміни</source>
        <translation>Подтвердить изменения</translation>
    </message>
    <message>
        <source>Підтвердження змін для поточного джерела невизначеності</source>
        <translation>Подтверждение изменений для текущего источника неопределенности</translation>
    </message>
    <message>
        <source>Видалити</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Видалення джерела невизначеності</source>
        <translation>Удаление источника неопределенности</translation>
    </message>
    <message>
        <source>Вибір змінної</source>
        <translation>Выбор переменной</translation>
    </message>
    <message>
        <source>Перелік існуючих джерел невизначеності.</source>
        <translation>Перечень существующих источников неопределенности.</translation>
    </message>
    <message>
        <source>Керування джерелами(складовими)</source>
        <translation>Управление источниками(составляющими)</translation>
    </message>
    <message>
        <source>Опис джерела</source>
        <translation>Описание источника</translation>
    </message>
    <message>
        <source>Текстовий опис джерела невизначеності</source>
        <translation>Текстовое описание источника неопределенности</translation>
    </message>
    <message>
        <source>Тип оцінювання невизначеності</source>
        <translation>Тип оценивания неопределенности</translation>
    </message>
    <message>
        <source>Тип А</source>
        <translation>Тип А</translation>
    </message>
    <message>
        <source>Тип В</source>
        <translation>Тип В</translation>
    </message>
    <message>
        <source>обчислюється</source>
        <translation>вычисляется</translation>
    </message>
    <message>
        <source>калібрувальна</source>
        <translation>калибровочная</translation>
    </message>
    <message>
        <source>Змінна:</source>
        <translation>Переменная:</translation>
    </message>
    <message>
        <source>Позначення змінної джерела невизначеності</source>
        <translation>Обозначение переменной источника неопределенности</translation>
    </message>
    <message>
        <source>Одиниця вимірювання:</source>
        <translation>Единица измерения:</translation>
    </message>
    <message>
        <source>Текстовий опис:</source>
        <translation>Текстовое описание:</translation>
    </message>
    <message>
        <source>Тип:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>По типу А</source>
        <translation>По типу А</translation>
    </message>
    <message>
        <source>Спосіб оцінювання невизначеності за типом А</source>
        <translation>Способ оценивания неопределенности по типу А</translation>
    </message>
    <message>
        <source>Експериментальне</source>
        <translation>Экспериментальное</translation>
    </message>
    <message>
        <source>Попередньо оцінене</source>
        <translation>Предварительно оцененное</translation>
    </message>
    <message>
        <source>Стандартне відхилення:</source>
        <translation>Стандартное отклонение:</translation>
    </message>
    <message>
        <source>Ввести значення</source>
        <translation>Ввести значения</translation>
    </message>
    <message>
        <source>Вставити з буфера</source>
        <translation>Вставить из буфера</translation>
    </message>
    <message>
        <source>Стовпчик чи рядок чисел з буфера обміну стає результатами спостережень; їх кількість - кількістю спостережень</source>
        <translation>Столбец или строка чисел из буфера обмена становится результатами наблюдений; их количество - количеством наблюдений</translation>
    </message>
    <message>
        <source>Натисніть для введення результатів спостережень</source>
        <translation>Нажмите для ввода результатов наблюдений</translation>
    </message>
    <message>
        <source>Кількість спостережень:</source>
        <translation>Количество наблюдений:</translation>
    </message>
    <message>
        <source>Підрахунок КУО</source>
        <translation>Подсчет КОЕ</translation>
    </message>
    <message>
        <source>Натисніть для введення підрахованої кількості</source>
        <translation>Нажмите для ввода подсчитанного количества</translation>
    </message>
    <message>
        <source>Степені свободи:</source>
        <translation>Степени свободы:</translation>
    </message>
    <message>
        <source>Безмежність</source>
        <translation>Бесконечность</translation>
    </message>
    <message>
        <source>Результати:</source>
        <translation>Результаты:</translation>
    </message>
    <message>
        <source>Оцінювання невизначеності:</source>
        <translation>Оценивание неопределенности:</translation>
    </message>
    <message>
        <source>По типу В</source>
        <translation>По типу В</translation>
    </message>
    <message>
        <source>Тип апріорного розподілу імовірностей джерела невизначеності</source>
        <translation>Тип априорного распределения вероятностей источника неопределенности</translation>
    </message>
    <message>
        <source>Нормальний</source>
        <translation>Нормальное</translation>
    </message>
    <message>
        <source>Рівномірний</source>
        <translation>Равномерное</translation>
    </message>
    <message>
        <source>Трикутний</source>
        <translation>Треугольное</translation>
    </message>
    <message>
        <source>Трапецеподібний</source>
        <translation>Трапециоподобное</translation>
    </message>
    <message>
        <source>U-розподіл</source>
        <translation>U-распределение</translation>
    </message>
    <message>
        <source>Спосіб задання параметрів розподілу</source>
        <translation>Способ задания параметров распределения</translation>
    </message>
    <message>
        <source>Верхня/нижня межа</source>
        <translation>Верхняя/нижняя граница</translation>
    </message>
    <message>
        <source>Центр/півширина</source>
        <translation>Центр/полуширина</translation>
    </message>
    <message>
        <source>Значення, U і k (сертифікат)</source>
        <translation>Значение, U и k (сертификат)</translation>
    </message>
    <message>
        <source>Параметри розподілів:</source>
        <translation>Параметры распределений:</translation>
    </message>
    <message>
        <source>Параметри розподілу</source>
        <translation>Параметры распределения</translation>
    </message>
    <message>
        <source>Степені свободи</source>
        <translation>Степени свободы</translation>
    </message>
    <message>
        <source>Вид розподілу:</source>
        <translation>Вид распределения:</translation>
    </message>
    <message>
        <source>Джерело невизначеності обчислюється</source>
        <translation>Источник неопределенности вычисляется</translation>
    </message>
    <message>
        <source>Це джерело невизначеності оцінюється згідно
своєї математичної моделі та власних джерел
невизначеності.
Перемикатися між змінним можна за допомогою 
панелі зліва  
&lt;------------</source>
        <translation>Этот источник неопределенности оценивается согласно
своей математической модели и собственных источников
неопределенности.
Переключаться между переменными можно с помощью 
панели слева  
&lt;------------</translation>
    </message>
    <message>
        <source>Завантажити стандартне з файлу...</source>
        <translation>Загрузить стандартное из файла...</translation>
    </message>
    <message>
        <source>Завантажити вкладене оцінювання з файлу невизначеності</source>
        <translation>Загрузить вложенное оценивание из файла неопределенности</translation>
    </message>
    <message>
        <source>Завантаження джерела невизначеності 
відбудеться з наступного файлу:</source>
        <translation>Загрузка источника неопределенности 
произойдет из следующего файла:</translation>
    </message>
    <message>
        <source>Невизначеність, що вноситься калібруванням</source>
        <translation>Неопределенность, вносимая калибровкой</translation>
    </message>
    <message>
        <source>кількість вимірювань для калібрування</source>
        <translation>количество измерений для калибровки</translation>
    </message>
    <message>
        <source>кількість стандартних зразків для калібрування</source>
        <translation>количество стандартных образцов для калибровки</translation>
    </message>
    <message>
        <source>задати дані калібрування</source>
        <translation>задать данные калибровки</translation>
    </message>
    <message>
        <source>Результати</source>
        <translation>Результаты</translation>
    </message>
    <message>
        <source>кількість вимірювань</source>
        <translation>количество измерений</translation>
    </message>
    <message>
        <source>Кількість вимірювань зразку, невизначеність вимірювання якого оцінюється</source>
        <translation>Количество измерений образца, неопределенность измерения которого оценивается</translation>
    </message>
    <message>
        <source>результат калібрування</source>
        <translation>результат калибровки</translation>
    </message>
    <message>
        <source>Графік калібрування, побудований за МНК</source>
        <translation>График калибровки, построенный по МНК</translation>
    </message>
    <message>
        <source>Квадратична апроксимація</source>
        <translation>Квадратичная аппроксимация</translation>
    </message>
    <message>
        <source>Апроксимація квадратичною залежністю</source>
        <translation>Аппроксимация квадратичной зависимостью</translation>
    </message>
    <message>
        <source>Перемістити рядок вище</source>
        <translation>Переместить строку выше</translation>
    </message>
    <message>
        <source>Перемістити рядок нижче</source>
        <translation>Переместить строку ниже</translation>
    </message>
</context>
<context>
    <name>tolvanta::SourceTable</name>
    <message>
        <source>Змінна</source>
        <translation>Переменная</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Оцінка</source>
        <translation>Оценка</translation>
    </message>
    <message>
        <source>Станд. невизначеність</source>
        <translation>Станд. неопределенность</translation>
    </message>
    <message>
        <source>Ст. свободи</source>
        <translation>Ст. свободы</translation>
    </message>
    <message>
        <source>Розподіл</source>
        <translation>Распределение</translation>
    </message>
    <message>
        <source>Одиниця</source>
        <translation>Единица</translation>
    </message>
    <message>
        <source>Усі джерела оцінювання. Виберіть рядок, щоб змінити джерело; назву, одиницю, оцінку чи невизначеність можна ввести просто в таблиці. Останній рядок - нове джерело</source>
        <translation>Все источники оценивания. Выберите строку, чтобы изменить источник; название, единицу, оценку или неопределенность можно ввести прямо в таблице. Последняя строка - новый источник</translation>
    </message>
    <message>
        <source>Тип А</source>
        <translation>Тип А</translation>
    </message>
    <message>
        <source>Тип В</source>
        <translation>Тип В</translation>
    </message>
    <message>
        <source>обчислюється</source>
        <translation>вычисляется</translation>
    </message>
    <message>
        <source>калібрувальна</source>
        <translation>калибровочная</translation>
    </message>
    <message>
        <source>+ нове джерело</source>
        <translation>+ новый источник</translation>
    </message>
</context>
<context>
    <name>tolvanta::OptionsDialog</name>
    <message>
        <source>Опції</source>
        <translation>Опции</translation>
    </message>
    <message>
        <source>Формат чисел</source>
        <translation>Формат чисел</translation>
    </message>
    <message>
        <source>Виводити числа в звичайній формі</source>
        <translation>Выводить числа в обычной форме</translation>
    </message>
    <message>
        <source>Макс. кількість знаків після коми</source>
        <translation>Макс. количество знаков после запятой</translation>
    </message>
    <message>
        <source>Максимальна кількість знаків після коми в виведених числах</source>
        <translation>Максимальное количество знаков после запятой в выводимых числах</translation>
    </message>
    <message>
        <source>Виводити числа в експоненційній формі</source>
        <translation>Выводить числа в экспоненциальной форме</translation>
    </message>
    <message>
        <source>Виводити числа в &quot;науковій&quot; чи &quot;нормованій&quot; формі: х.ххххЕ хх</source>
        <translation>Выводить числа в &quot;научной&quot; или &quot;нормированной&quot; форме: х.ххххЕ хх</translation>
    </message>
    <message>
        <source>Кількість знаків після коми</source>
        <translation>Количество знаков после запятой</translation>
    </message>
    <message>
        <source>Максимальна кількість знаків після коми в виведених нормованих числах</source>
        <translation>Максимальное количество знаков после запятой в выводимых нормированных числах</translation>
    </message>
    <message>
        <source>Підтвердити зміни</source>
        <translation>Подтвердить изменения</translation>
    </message>
    <message>
        <source>Закрити вікно</source>
        <translation>Закрыть окно</translation>
    </message>
</context>
<context>
    <name>tolvanta::ObservationsDialog</name>
    <message>
        <source>Вставити</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Вставити стовпчик чи рядок чисел з буфера обміну (Ctrl+V)</source>
        <translation>Вставить столбец или строку чисел из буфера обмена (Ctrl+V)</translation>
    </message>
    <message>
        <source>З файлу...</source>
        <translation>Из файла...</translation>
    </message>
    <message>
        <source>Прочитати числа з текстового файлу чи файлу CSV</source>
        <translation>Прочитать числа из текстового файла или файла CSV</translation>
    </message>
    <message>
        <source>Прочитати результати спостережень</source>
        <translation>Прочитать результаты наблюдений</translation>
    </message>
    <message>
        <source>Текст і CSV (*.txt *.csv)</source>
        <translation>Текст и CSV (*.txt *.csv)</translation>
    </message>
    <message>
        <source>Будь-які файли (*)</source>
        <translation>Любые файлы (*)</translation>
    </message>
    <message>
        <source>Значення</source>
        <translation>Значения</translation>
    </message>
    <message>
        <source>Закрити</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>tolvanta::CountDialog</name>
    <message>
        <source>Вкажіть кількість</source>
        <translation>Укажите количество</translation>
    </message>
    <message>
        <source>Вкажіть підраховану кількість:</source>
        <translation>Укажите подсчитанное количество:</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Повернутися</source>
        <translation>Вернуться</translation>
    </message>
</context>
<context>
    <name>tolvanta::CalibrationDataDialog</name>
    <message>
        <source>Результати калібрування</source>
        <translation>Результаты калибровки</translation>
    </message>
    <message>
        <source>Результати:</source>
        <translation>Результаты:</translation>
    </message>
    <message>
        <source>Закрити</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>tolvanta::FitWindow</name>
    <message>
        <source>результати калібрування</source>
        <translation>результаты калибровки</translation>
    </message>
    <message>
        <source>апроксимація МНК</source>
        <translation>аппроксимация МНК</translation>
    </message>
    <message>
        <source>Графік будувати відносно величини що</source>
        <translation>График строить относительно величины, которая</translation>
    </message>
    <message>
        <source>спостерігається</source>
        <translation>наблюдается</translation>
    </message>
    <message>
        <source>вимірюється</source>
        <translation>измеряется</translation>
    </message>
    <message>
        <source>Закрити</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>tolvanta::NameDialog</name>
    <message>
        <source>Введіть позначення змінної</source>
        <translation>Введите обозначение переменной</translation>
    </message>
    <message>
        <source>Змінна:</source>
        <translation>Переменная:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tolvanta::ReportDetailsDialog</name>
    <message>
        <source>Реквізити звіту</source>
        <translation>Реквизиты отчета</translation>
    </message>
    <message>
        <source>Номер звіту:</source>
        <translation>Номер отчета:</translation>
    </message>
    <message>
        <source>Замовник:</source>
        <translation>Заказчик:</translation>
    </message>
    <message>
        <source>Об&apos;єкт вимірювання:</source>
        <translation>Объект измерения:</translation>
    </message>
    <message>
        <source>Дата вимірювання:</source>
        <translation>Дата измерения:</translation>
    </message>
    <message>
        <source>Виконав:</source>
        <translation>Выполнил:</translation>
    </message>
    <message>
        <source>Затвердив:</source>
        <translation>Утвердил:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Скасувати</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>tolvanta::SourceCommands</name>
    <message>
        <source>Відкрити файл невизначеності</source>
        <translation>Открыть файл неопределенности</translation>
    </message>
    <message>
        <source>Файли невизначеності (*.tvl)</source>
        <translation>Файлы неопределенности (*.tvl)</translation>
    </message>
    <message>
        <source>Будь-які файли (*)</source>
        <translation>Любые файлы (*)</translation>
    </message>
</context>
<context>
    <name>tolvanta::FormulaDialog</name>
    <message>
        <source>ОК</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Підтвердити зміни до математичної моделі</source>
        <translation>Подтвердить изменения математической модели</translation>
    </message>
    <message>
        <source>Відмінити</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Повернутися до головного вікна без збереження змін</source>
        <translation>Вернуться к главному окну без сохранения изменений</translation>
    </message>
    <message>
        <source>Формула математичної моделі вимірювання(залежність результату вимірювання від вхідних величин)</source>
        <translation>Формула математической модели измерения(зависимость результата измерения от входных величин)</translation>
    </message>
    <message>
        <source>Крупніше</source>
        <translation>Крупнее</translation>
    </message>
    <message>
        <source>Формула крупніше</source>
        <translation>Формула крупнее</translation>
    </message>
    <message>
        <source>Дрібніше</source>
        <translation>Мельче</translation>
    </message>
    <message>
        <source>Форумла дрібніше</source>
        <translation>Формула мельче</translation>
    </message>
    <message>
        <source>&lt;головна&gt;</source>
        <translation>&lt;главная&gt;</translation>
    </message>
    <message>
        <source>Позначення результату вимірювання</source>
        <translation>Обозначение результата измерения</translation>
    </message>
    <message>
        <source>Поле задання формули</source>
        <translation>Поле задания формулы</translation>
    </message>
    <message>
        <source>Одиниця вимірювання результату:</source>
        <translation>Единица измерения результата:</translation>
    </message>
    <message>
        <source>Видалити символ перед курсором</source>
        <translation>Удалить символ перед курсором</translation>
    </message>
    <message>
        <source>Тут розміщені позначення змінних джерел(складових) невизначеності</source>
        <translation>Здесь размещены обозначения переменных источников(составляющих) неопределенности</translation>
    </message>
    <message>
        <source>поділити</source>
        <translation>разделить</translation>
    </message>
    <message>
        <source>помножити</source>
        <translation>умножить</translation>
    </message>
    <message>
        <source>відняти</source>
        <translation>вычесть</translation>
    </message>
    <message>
        <source>Розділювач цілої та дрібної частини</source>
        <translation>Разделитель целой и дробной части</translation>
    </message>
    <message>
        <source>додати</source>
        <translation>прибавить</translation>
    </message>
    <message>
        <source>Квадратний корінь</source>
        <translation>Квадратный корень</translation>
    </message>
    <message>
        <source>Возведення у степінь</source>
        <translation>Возведение в степень</translation>
    </message>
</context>
<context>
    <name>tolvanta::ParetoWindow</name>
    <message>
        <source>Діаграма Парето джерел(складових) невизначеності</source>
        <translation>Диаграмма Парето источников(составляющих) неопределенности</translation>
    </message>
    <message>
        <source>Закрити</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>tolvanta::MonteCarloDialog</name>
    <message>
        <source>Метод Монте-Карло</source>
        <translation>Метод Монте-Карло</translation>
    </message>
    <message>
        <source>Кількість випробувань</source>
        <translation>Количество испытаний</translation>
    </message>
    <message>
        <source>Задана кількість випробувань M:</source>
        <translation>Заданное количество испытаний M:</translation>
    </message>
    <message>
        <source>Адаптивна процедура, значущих цифр u:</source>
        <translation>Адаптивная процедура, значащих цифр u:</translation>
    </message>
    <message>
        <source>Блоки по max(10^4, 100/(1 - p)) випробувань, доки оцінка, стандартна невизначеність і межі інтервалу охоплення не стануть стабільними</source>
        <translation>Блоки по max(10^4, 100/(1 - p)) испытаний, пока оценка, стандартная неопределенность и границы интервала охвата не станут стабильными</translation>
    </message>
    <message>
        <source>Початкове число генератора</source>
        <translation>Начальное число генератора</translation>
    </message>
    <message>
        <source>Нове для кожного запуску</source>
        <translation>Новое для каждого запуска</translation>
    </message>
    <message>
        <source>Задане (той самий результат за кожного запуску):</source>
        <translation>Заданное (тот же результат при каждом запуске):</translation>
    </message>
    <message>
        <source>Обчислити</source>
        <translation>Вычислить</translation>
    </message>
    <message>
        <source>Скасувати</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>tolvanta::MonteCarloWindow</name>
    <message>
        <source>Метод Монте-Карло</source>
        <translation>Метод Монте-Карло</translation>
    </message>
    <message>
        <source>Копіювати</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Копіювати таблицю результатів як текст (Ctrl+C)</source>
        <translation>Копировать таблицу результатов как текст (Ctrl+C)</translation>
    </message>
    <message>
        <source>Зберегти діаграму...</source>
        <translation>Сохранить диаграмму...</translation>
    </message>
    <message>
        <source>Закрити</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Зберегти діаграму</source>
        <translation>Сохранить диаграмму</translation>
    </message>
    <message>
        <source>Зображення PNG (*.png)</source>
        <translation>Изображение PNG (*.png)</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>tolvanta::StartScreen</name>
    <message>
        <source>Більше не показувати</source>
        <translation>Больше не показывать</translation>
    </message>
</context>
<context>
    <name>tolvanta::WrapGrid</name>
    <message>
        <source>Копіювати бюджет</source>
        <translation>Копировать бюджет</translation>
    </message>
</context>
<context>
    <name>tolvanta::ConformityWindow</name>
    <message>
        <source>Оцінювання відповідності</source>
        <translation>Оценивание соответствия</translation>
    </message>
    <message>
        <source>немає</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Межі допуску</source>
        <translation>Границы допуска</translation>
    </message>
    <message>
        <source>Нижня межа T_L:</source>
        <translation>Нижняя граница T_L:</translation>
    </message>
    <message>
        <source>Верхня межа T_U:</source>
        <translation>Верхняя граница T_U:</translation>
    </message>
    <message>
        <source>нормальний розподіл N(y, u)</source>
        <translation>нормальное распределение N(y, u)</translation>
    </message>
    <message>
        <source>розподіл Стьюдента t(ν_eff) з масштабом u</source>
        <translation>распределение Стьюдента t(ν_eff) с масштабом u</translation>
    </message>
    <message>
        <source>частка значень Монте-Карло</source>
        <translation>доля значений Монте-Карло</translation>
    </message>
    <message>
        <source>просте приймання</source>
        <translation>простая приемка</translation>
    </message>
    <message>
        <source>приймання із захисною смугою</source>
        <translation>приемка с защитной полосой</translation>
    </message>
    <message>
        <source>небінарне правило (ILAC-G8)</source>
        <translation>небинарное правило (ILAC-G8)</translation>
    </message>
    <message>
        <source>w = r·U, r =</source>
        <translation>w = r·U, r =</translation>
    </message>
    <message>
        <source>w =</source>
        <translation>w =</translation>
    </message>
    <message>
        <source>не задано</source>
        <translation>не задано</translation>
    </message>
    <message>
        <source>Рішення</source>
        <translation>Решение</translation>
    </message>
    <message>
        <source>Імовірність відповідності:</source>
        <translation>Вероятность соответствия:</translation>
    </message>
    <message>
        <source>Правило прийняття рішення:</source>
        <translation>Правило принятия решения:</translation>
    </message>
    <message>
        <source>Захисна смуга:</source>
        <translation>Защитная полоса:</translation>
    </message>
    <message>
        <source>Потрібна імовірність p_c:</source>
        <translation>Требуемая вероятность p_c:</translation>
    </message>
    <message>
        <source>нормальний: середнє і стандартне відхилення</source>
        <translation>нормальное: среднее и стандартное отклонение</translation>
    </message>
    <message>
        <source>нормальний, центрований: імовірність у допуску</source>
        <translation>нормальное, центрированное: вероятность в допуске</translation>
    </message>
    <message>
        <source>гамма: середнє і стандартне відхилення</source>
        <translation>гамма: среднее и стандартное отклонение</translation>
    </message>
    <message>
        <source>значення Монте-Карло моделі</source>
        <translation>значения Монте-Карло модели</translation>
    </message>
    <message>
        <source>u результату</source>
        <translation>u результата</translation>
    </message>
    <message>
        <source>Глобальні ризики</source>
        <translation>Глобальные риски</translation>
    </message>
    <message>
        <source>Розподіл процесу:</source>
        <translation>Распределение процесса:</translation>
    </message>
    <message>
        <source>Середнє:</source>
        <translation>Среднее:</translation>
    </message>
    <message>
        <source>Стандартне відхилення:</source>
        <translation>Стандартное отклонение:</translation>
    </message>
    <message>
        <source>Імовірність у допуску:</source>
        <translation>Вероятность в допуске:</translation>
    </message>
    <message>
        <source>Невизначеність вимірювання u_m:</source>
        <translation>Неопределенность измерения u_m:</translation>
    </message>
    <message>
        <source>Цільова PFA:</source>
        <translation>Целевая PFA:</translation>
    </message>
    <message>
        <source>Оцінити</source>
        <translation>Оценить</translation>
    </message>
    <message>
        <source>Закрити</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Потрібна імовірність p_c</source>
        <translation>Требуемая вероятность p_c</translation>
    </message>
    <message>
        <source>Розподіл процесу</source>
        <translation>Распределение процесса</translation>
    </message>
    <message>
        <source>Імовірність у допуску</source>
        <translation>Вероятность в допуске</translation>
    </message>
    <message>
        <source>Цільова PFA</source>
        <translation>Целевая PFA</translation>
    </message>
    <message>
        <source>Середнє</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>Стандартне відхилення</source>
        <translation>Стандартное отклонение</translation>
    </message>
    <message>
        <source>Невизначеність вимірювання u_m</source>
        <translation>Неопределенность измерения u_m</translation>
    </message>
    <message>
        <source>Межі приймання</source>
        <translation>Границы приемки</translation>
    </message>
    <message>
        <source>Захисна смуга</source>
        <translation>Защитная полоса</translation>
    </message>
    <message>
        <source>Стандартна невизначеність</source>
        <translation>Стандартная неопределенность</translation>
    </message>
</context>
</TS>
