<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>tolvanta::TBudgetPage</name>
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
    <name>tolvanta::TConfirmDlg</name>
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
    <name>tolvanta::TCorrelationPage</name>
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
    <name>tolvanta::TMainForm</name>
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
        <source>У дане поле вводиться текстовий опис математичної моделі вимірювання, которкий опис змінних</source>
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
        <source>Метематична модель вимірювання</source>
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
</context>
<context>
    <name>tolvanta::TSourcePage</name>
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
</context>
<context>
    <name>tolvanta::TfmOptions</name>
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
</TS>
