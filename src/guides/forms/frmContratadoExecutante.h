#pragma once
// "Contratado Executante": the clinic's register of contracted parties (include, alter, delete,
// search) and "Utilizar na Guia", which returns the chosen party as the current row of
// DmClinica->dsContratadoSADT with UtilizaContratadoNaGuia() true. Closing the register while a
// row is being included or altered cancels that change, so the shared dataset never stays in
// insert or edit state for another form.
#include <QDialog>
#include <QString>

class ButtonStates;
class CatalogDataset;
class DataLink;
class DatasetGrid;
class QLineEdit;
class QPushButton;
class QTableView;

namespace frmContratadoExecutante {
// The first row whose name begins with `texto` (case-sensitive), -1 when none.
int localiza(const QStringList &nomes, const QString &texto);
} // namespace frmContratadoExecutante

class TContratadoExecutante : public QDialog
{
public:
    explicit TContratadoExecutante(QWidget *parent = nullptr);

    QLineEdit *editLocalizar = nullptr;
    QPushButton *btnlocaliza = nullptr;
    QTableView *GrContratados = nullptr;
    QLineEdit *nomeContratado = nullptr;
    QLineEdit *codigoOperadoraCNPJ = nullptr;
    QLineEdit *cnesContratado = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnUtilizarGuia = nullptr;

    void btnlocalizaClick();
    // True after "Utilizar na Guia"; any other way out leaves it false.
    bool UtilizaContratadoNaGuia() const { return m_utilizou; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void incluir();
    void alterar();
    void excluir();
    void salvar();
    void utilizar();

    CatalogDataset *ds;
    DataLink *link = nullptr;
    DatasetGrid *grid = nullptr;
    ButtonStates *estados = nullptr;
    bool m_utilizou = false;
};
