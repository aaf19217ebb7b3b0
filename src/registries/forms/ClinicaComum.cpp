#include "ClinicaComum.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "ClinicaRegras.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "RegistryKit.h"

namespace ClinicaComum {

namespace {

bool editando(const Dataset *ds)
{
    return ds && (ds->state() == Dataset::State::Insert || ds->state() == Dataset::State::Edit);
}

class FiltroEnter : public QObject
{
public:
    FiltroEnter(QLineEdit *box, QObject *context, std::function<void()> acao)
        : QObject(context), m_box(box), m_acao(std::move(acao))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Forms::guarded(m_acao);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *m_box;
    std::function<void()> m_acao;
};

} // namespace

void carregaLogomarca(Dataset *ds)
{
    if (!editando(ds))
        return;
    const QString arquivo = Dialogs::openFile(QStringLiteral("Abrir imagem"), Logomarca::filtro());
    if (arquivo.isEmpty())
        return;
    const Logomarca::Carga carga = Logomarca::carregar(arquivo);
    if (!carga.aceita) {
        RegistryKit::info(Logomarca::MensagemGrande);
        return;
    }
    ds->setValue(QStringLiteral("Cli_Logomarca"), carga.bytes);
    ds->setValue(QStringLiteral("Cli_Logomarca_Tipo"), Logomarca::Tipo);
}

void removeLogomarca(Dataset *ds)
{
    if (!editando(ds))
        return;
    if (!RegistryKit::ask(QStringLiteral("Deseja remover a logomarca?")))
        return;
    ds->setValue(QStringLiteral("Cli_Logomarca"), QVariant(QMetaType::fromType<QByteArray>()));
    ds->setValue(QStringLiteral("Cli_Logomarca_Tipo"), TipoEmBranco);
}

void aoTeclarEnter(QLineEdit *box, QObject *context, std::function<void()> acao)
{
    new FiltroEnter(box, context, std::move(acao));
}

} // namespace ClinicaComum
