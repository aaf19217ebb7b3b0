#pragma once
// Amounts at (or a few binary steps under) half a cent, with the cents the program's one rule
// gives them (the decimal value, halves away from zero). ROUND(x, 2) of MariaDB rounds the binary
// value half to even and misses most of them by a cent: the table for every path that brings
// money to the cent inside a statement.
#include <QtGlobal>

#include <vector>

namespace MeiosDeCentavo {

struct Caso
{
    double reais;
    qint64 centavos;
};

inline const std::vector<Caso> &casos()
{
    static const std::vector<Caso> c = {
        {1.005, 101},     {0.285, 29},       {200.505, 20051},
        {0.125, 13},      {2.675, 268},      {-1.005, -101},
        {-0.125, -13},    {-2.675, -268},    {197704.81499999994, 19770482},
        {1234.565, 123457}, {10.0, 1000},
    };
    return c;
}

} // namespace MeiosDeCentavo
