#pragma once
// The procedure picker: searches one operator's price table through the stored routine behind
// DmClinica->dsProcedimento (at most 20 rows) and leaves the chosen procedure as that
// dataset's current row. The opener sets LCodigoOp and LProCodigo and empties LSitua before
// showing it; LSitua is "SALVA" afterwards when the user chose "Salvar".
#include <QDialog>
#include <QPointer>
#include <QString>

class DatasetGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TbuscaProcedimento : public QDialog
{
    Q_OBJECT

public:
    explicit TbuscaProcedimento(QWidget *parent = nullptr);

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

    DatasetGrid *m_grid = nullptr;
};

namespace frmbuscaProcedimento {
inline qint64 LCodigoOp = 0;   // Op_ID of the operator whose table is searched (set by the opener)
inline QString LProCodigo;     // the text the search starts with (set by the opener)
inline QString LSitua;         // "SALVA" when the user chose "Salvar"
inline QPointer<TbuscaProcedimento> buscaProcedimento;
} // namespace frmbuscaProcedimento
