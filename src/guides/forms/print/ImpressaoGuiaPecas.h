#pragma once
// The pieces the guide sheets share: the Arial fonts, the grey section strips, the labelled
// boxes, the operator's logo or name, the SP/SADT title, the bands of a guide's executed lines
// and the holder's outputs.
//
//   secao(band, y, W, QStringLiteral("Dados do Beneficiário"));
//   molduraCampo(band, 0, y, 50, 8, QStringLiteral("Número da Carteira"), QStringLiteral("Pac_Matricula"));
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>

#include "Report.h"

class QWidget;
class ReportListRows;

namespace ImpressaoGuiaPecas {

// Arial at `pontos`.
QFont fonte(double pontos, bool negrito = false);

// A value as the sheets write it: empty for none, "dd/MM/yyyy" for a date (a date-time by its
// day), "HH:mm" for a time, anything else as lists show it.
QString texto(const QVariant &valor);
ReportFormatter formatoTexto();

// "1.234,56": amounts printed after labels that already say "R$"; empty for none.
QString dinheiro(const QVariant &valor);

// A grey strip across the sheet with `titulo` in bold.
void secao(ReportBand &band, double y, double largura, const QString &titulo);

// The box of the 3.x sheets: its frame and its small caption at the top. With a field, the
// field's value under the caption (Arial 8, made smaller down to 5 points to stay whole),
// written by `formato` (texto when none); returns the value.
void moldura(ReportBand &band, double x, double y, double w, double h, const QString &rotulo);
ReportItem &molduraCampo(ReportBand &band, double x, double y, double w, double h, const QString &rotulo,
                         const QString &campo, ReportFormatter formato = {});
// The same box with a fixed text (wrapped, from the top-left corner); returns the text.
ReportItem &molduraTexto(ReportBand &band, double x, double y, double w, double h, const QString &rotulo,
                         const QString &valor);

// The box of the request and expense sheets: its frame and its caption set 0.6 mm in. With a
// text, the text under the caption (Arial 8 from the top-left corner, made smaller down to 6
// points to stay whole); returns the text.
void quadro(ReportBand &band, double x, double y, double w, double h, const QString &rotulo);
ReportItem &quadroTexto(ReportBand &band, double x, double y, double w, double h, const QString &rotulo,
                        const QString &valor);
// Where the value of a `quadro` goes.
QRectF quadroValor(double x, double y, double w, double h);

// The operator's logo (the picture `QrImagem` in `imagem`) or, without one, its name in bold
// in `caixaNome` (named `nomeItem`, made smaller down to `minimo` points): the one of the two
// that does not print is hidden. Returns the name.
ReportItem &logoOuNome(Report &report, ReportBand &band, const QByteArray &logo, const QRectF &imagem,
                       const QString &nome, const QRectF &caixaNome, const QString &nomeItem, double minimo);

// A box of a row of boxes.
struct Caixa
{
    double x, w; // w 0: up to the sheet's right edge
    QString rotulo;
    QString campo;
    ReportFormatter formato = {};
    bool centro = false;
};
using PoeCaixa = std::function<void(ReportBand &band, double x, double y, double w, const Caixa &caixa)>;

// One row of boxes at `y`, under its section strip (4 mm) when it has a `titulo`, each box put
// by `poe` at its place and width. Returns the row's top.
double linhaCaixas(ReportBand &band, double y, double largura, const QString &titulo, const QList<Caixa> &caixas,
                   const PoeCaixa &poe);

// The SP/SADT sheet's two title lines, centred in `largura` from `x`, the first at `y`.
void tituloSADT(ReportBand &band, double x, double y, double largura);

// A column of a guide's executed lines.
struct Coluna
{
    double x, w;
    QString titulo;
    QString campo;
    bool valor = false; // an amount ("1.234,56")
};

// The executed procedures (columns 17 to 28) after the sequence field `campoSeq`; `tituloFator`
// heads column 26.
QList<Coluna> colunasProcedimentos(double largura, const QString &campoSeq, const QString &tituloFator);
// Their professionals (columns 29 to 36); `campoCodigo` is the code at the operator or CPF.
QList<Coluna> colunasProfissionais(double largura, const QString &campoSeq, const QString &campoCodigo);

// The columns' titles (Arial 5), `altura` high from `y`.
void titulosColunas(ReportBand &band, const QList<Coluna> &colunas, double y, double altura);

// Two bands over the guide's lines (one empty row from `vazias` for a guide without lines):
// the procedures under the columns the caller has titled, then the professionals under their
// own section and titles. Each row is framed (Moldura) or underlined (Linha).
enum class Separador { Moldura, Linha };
void linhasExecutadas(Report &report, ReportListRows *linhas, ReportListRows *vazias,
                      const QList<Coluna> &procedimentos, const QList<Coluna> &profissionais, Separador separador);

// A sheet's holder: its outputs go to the layout it was given.
class Folha
{
public:
    Folha(const Folha &) = delete;
    Folha &operator=(const Folha &) = delete;

    ReportResult print(bool askPrinter = false);
    ReportResult preview(QWidget *parent = nullptr);
    ReportResult exportPdf(const QString &path, QString *error = nullptr);

protected:
    explicit Folha(Report &layout) : m_layout(layout) {}
    ~Folha() = default;

private:
    Report &m_layout;
};

} // namespace ImpressaoGuiaPecas
