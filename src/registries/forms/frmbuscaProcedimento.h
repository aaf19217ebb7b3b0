#pragma once
// The procedure picker: searches one operator's price table through the stored routine behind
// DmClinica->dsProcedimento (at most 20 rows) and leaves the chosen procedure as that
// dataset's current row. Opened with the operator and the text the search starts with;
// salvou() (LSitua "SALVA") is true afterwards when the user chose "Salvar".
#include <QDialog>
#include <QPointer>
#include <QString>

class DatasetGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace frmbuscaProcedimento {
struct Abertura
{
    qint64 LCodigoOp = 0; // Op_ID of the operator whose table is searched
    QString LProCodigo;   // the text the search starts with
};
} // namespace frmbuscaProcedimento

class TbuscaProcedimento : public QDialog
{
    Q_OBJECT

public:
    explicit TbuscaProcedimento(const frmbuscaProcedimento::Abertura &abertura, QWidget *parent = nullptr);

    bool salvou() const { return m_salvou; }

    QLineEdit *editBusca = nullptr;
    QPushButton *btnProcurar = nullptr;
    QTableView *GrProcedimentos = nullptr;
    QLabel *lbAviso = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void procurar();

    frmbuscaProcedimento::Abertura m_abertura;
    bool m_salvou = false;
    DatasetGrid *m_grid = nullptr;
};

namespace frmbuscaProcedimento {
inline QPointer<TbuscaProcedimento> buscaProcedimento;
} // namespace frmbuscaProcedimento
