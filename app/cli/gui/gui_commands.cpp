#include "app/cli/gui/gui_commands.h"

namespace tolvanta::cli {

void RegisterGuiCommands()
{
    RegisterCommand(
        {"render",
         {"-o", "--size", "--fit", "--unit"},
         {},
         2,
         "  tolvanta-cli render ІМ'Я ФОРМУЛА -o ФАЙЛ.png [--size N | --fit main|report]\n"
         "               [--unit ОДИНИЦЯ]\n"
         "      Малює рівняння ІМ'Я = ФОРМУЛА, як його показує головне вікно (--fit main,\n"
         "      типово) або звіт (--fit report, з одиницею), у файл PNG.\n"
         "      --size N           розмір шрифту в пунктах замість підбору (1..200)\n"
         "      --fit main         найбільший розмір від 13 до 2, за якого рисунок вужчий\n"
         "                         за 753 і нижчий за 121 піксель\n"
         "      --fit report       найбільший розмір від 14 до 2, за якого рисунок уміщається\n"
         "                         в поле звіту 740 x 166\n"
         "      --unit ОДИНИЦЯ     одиниця після формули, як у звіті\n",
         "  tolvanta-cli render ИМЯ ФОРМУЛА -o ФАЙЛ.png [--size N | --fit main|report]\n"
         "               [--unit ЕДИНИЦА]\n"
         "      Рисует уравнение ИМЯ = ФОРМУЛА, как его показывает главное окно (--fit main,\n"
         "      по умолчанию) или отчет (--fit report, с единицей), в файл PNG.\n"
         "      --size N           размер шрифта в пунктах вместо подбора (1..200)\n"
         "      --fit main         наибольший размер от 13 до 2, при котором рисунок уже\n"
         "                         753 и ниже 121 пикселя\n"
         "      --fit report       наибольший размер от 14 до 2, при котором рисунок\n"
         "                         помещается в поле отчета 740 x 166\n"
         "      --unit ЕДИНИЦА     единица после формулы, как в отчете\n",
         RunRender});
    RegisterCommand(
        {"report",
         {"-o", "--evaluation", "--confidence", "--distribution", "--format", "--precision",
          "--digits", "--paper", "--lab", "--report-number", "--customer", "--item",
          "--measured-on", "--performed-by", "--approved-by"},
         {},
         1,
         "  tolvanta-cli report ФАЙЛ.tvl -o ЗВІТ.pdf [--evaluation ІМ'Я] [--confidence P]\n"
         "               [--distribution auto|normal|uniform|student] [--format Ф]\n"
         "               [--precision N] [--digits N] [--paper a4|letter]\n"
         "               [--lab ТЕКСТ] [--report-number ТЕКСТ] [--customer ТЕКСТ]\n"
         "               [--item ТЕКСТ] [--measured-on ДАТА] [--performed-by ІМ'Я]\n"
         "               [--approved-by ІМ'Я]\n"
         "      Обчислює оцінювання, як calc, і записує його звіт, як «Друк звіту...»,\n"
         "      у файл PDF. Параметри ті самі, що в calc.\n"
         "      --paper a4|letter  аркуші A4 (типово) або Letter; поля ті самі в мм\n"
         "      --lab, --report-number, --customer, --item, --measured-on,\n"
         "      --performed-by, --approved-by\n"
         "                         лабораторія, номер звіту, замовник, об'єкт, дата\n"
         "                         вимірювання, хто виконав і хто затвердив: на першій\n"
         "                         сторінці, номер звіту й лабораторія на кожній\n",
         "  tolvanta-cli report ФАЙЛ.tvl -o ОТЧЕТ.pdf [--evaluation ИМЯ] [--confidence P]\n"
         "               [--distribution auto|normal|uniform|student] [--format Ф]\n"
         "               [--precision N] [--digits N] [--paper a4|letter]\n"
         "               [--lab ТЕКСТ] [--report-number ТЕКСТ] [--customer ТЕКСТ]\n"
         "               [--item ТЕКСТ] [--measured-on ДАТА] [--performed-by ИМЯ]\n"
         "               [--approved-by ИМЯ]\n"
         "      Вычисляет оценивание, как calc, и записывает его отчет, как «Печать\n"
         "      отчета...», в файл PDF. Параметры те же, что в calc.\n"
         "      --paper a4|letter  листы A4 (по умолчанию) или Letter; поля те же в мм\n"
         "      --lab, --report-number, --customer, --item, --measured-on,\n"
         "      --performed-by, --approved-by\n"
         "                         лаборатория, номер отчета, заказчик, объект, дата\n"
         "                         измерения, кто выполнил и кто утвердил: на первой\n"
         "                         странице, номер отчета и лаборатория на каждой\n",
         RunReport});
}

} // namespace tolvanta::cli
