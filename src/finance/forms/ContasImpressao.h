#pragma once
// The print of a receivables or payables list as it stands (A4 landscape, 10 mm margins): the
// clinic's title band, the two heading lines, a group per due day, two lines per row, the
// summary with the number of listed rows and the sums of the list's totals, the page number.
// TImprimeRecebimentos and TImpressaoPagamentos give it their columns.
#include "FormImpressao.h"

class Dataset;

namespace ContasImpressao {

struct Coluna
{
    const char *titulo;
    double largura;        // mm; the last column of a line takes what is left
    const char *campo;     // nullptr: the heading is covered by the value before it
    enum Tipo { Texto, Dia, Dinheiro, Parcela } tipo = Texto;
};

struct Total
{
    const char *titulo;
    int coluna; // the column of the totals dataset
};

struct Modelo
{
    QString documento;       // the document's title ("Recebimentos")
    QString titulo;          // the printed title ("RECEBIMENTOS")
    QString campoDia;        // the due day the rows are grouped by
    QString prefixo;         // "rec_" / "pag_": the instalment's number and count
    QList<Coluna> linha1;
    QList<Coluna> linha2;
    QList<Total> totais;
};

} // namespace ContasImpressao

// The print holder of both lists: exec() previews it (print and PDF from the preview).
class TContasImpressao : public TFormImpressao
{
    Q_OBJECT

public:
    TContasImpressao(const ContasImpressao::Modelo &modelo, const Dataset *lista, Dataset *soma,
                     QWidget *parent = nullptr);
};
