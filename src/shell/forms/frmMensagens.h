#pragma once
// The message centre: the last 60 messages the logged user received or sent, the text of the
// current one, and "Escrever" to write a new one (TEscrevermensagem). It works on the data
// module's dsMensagem; the main window sets the unit's globals (the user) before it shows.
//
// Opening selects "Recebidas", lists them and marks the newest received message read when it
// is unread; a click on a received message marks it read. Unread rows are drawn white on blue.
// In "Recebidas" the "Nome" column shows who sent the message, in "Enviadas" to whom it went.
#include <QDialog>
#include <QPointer>
#include <QString>

class CatalogDataset;
class DataLink;
class DatasetGrid;
class QLabel;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TMensagens : public QDialog
{
    Q_OBJECT

public:
    explicit TMensagens(QWidget *parent = nullptr);

    QLabel *lbTitulo = nullptr;
    QPushButton *btnEscrever = nullptr;
    QPushButton *btnFechar = nullptr;
    QGroupBox *rgMensagens = nullptr;
    QRadioButton *rbRecebidas = nullptr;
    QRadioButton *rbEnviadas = nullptr;
    QTableView *GridMensagens = nullptr;
    QLabel *lbNaoLida = nullptr;
    QLabel *lbMensagem = nullptr;
    QPlainTextEdit *memoMensagem = nullptr;

    // Lists the received ("Recebidas") or the sent messages again, as the choice stands.
    void carregaLista();
    // Marks the current received message read (today) when it is unread; failures are
    // ignored (the row stays as it was).
    void marcaLida();
    // "Escrever": the writer on a new row of dsMensagem, modally.
    void escrever();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abre();

    CatalogDataset *ds = nullptr;
    DataLink *link = nullptr;
    DatasetGrid *grid = nullptr;
    bool m_aberto = false;
};

namespace frmMensagens {
inline QPointer<TMensagens> Mensagens;
} // namespace frmMensagens
