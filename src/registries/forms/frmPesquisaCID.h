#pragma once
// The CID-10 picker: searches the cid10 list by description or by code through
// DmClinica->dsCID and leaves the chosen code as that dataset's current row; escolha() gives the
// chosen CID_Codigo (SalvaCID) when the user chose "Salvar" with a code listed.
#include <QDialog>
#include <QPointer>
#include <QString>

#include <optional>

class DatasetGrid;
class QLineEdit;
class QPushButton;
class QTableView;

class TPesquisaCID : public QDialog
{
    Q_OBJECT

public:
    explicit TPesquisaCID(QWidget *parent = nullptr);

    QLineEdit *editDescricao = nullptr;
    QPushButton *btnLocalizar = nullptr;
    QLineEdit *editCodigo = nullptr;
    QTableView *GrCID = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnFechar = nullptr;

    const std::optional<QString> &escolha() const { return m_escolha; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void localizar();
    void localizarCodigo();

    DatasetGrid *m_grid = nullptr;
    std::optional<QString> m_escolha;
};

namespace frmPesquisaCID {
inline QPointer<TPesquisaCID> PesquisaCID;
} // namespace frmPesquisaCID
