#include "ListaEsperaJanelas.h"

#include "AgendaAcoesRegras.h"
#include "FormRegistry.h"
#include "frmListaEspera.h"
#include "frmLocalizaPacienteEspera.h"
#include "frmlistaEsperaForm2.h"

void ListaEsperaJanelas::registra()
{
    FormRegistry::add(QStringLiteral("TListaEspera"),
                      {.before =
                           [] {
                               if (AgendaAbertura::janela() != QLatin1String("TListaEspera"))
                                   return;
                               frmListaEspera::MedIDEspera =
                                   AgendaAbertura::valor(QStringLiteral("MedIDEspera")).toLongLong();
                               frmListaEspera::MedNomeEspera =
                                   AgendaAbertura::valor(QStringLiteral("MedNomeEspera")).toString();
                           },
                       .create = [] { return static_cast<QWidget *>(FormRegistry::into(frmListaEspera::ListaEspera)); },
                       .after = {}});
    FormRegistry::add(
        QStringLiteral("TlistaEsperaForm2"),
        {.before =
             [] {
                 if (AgendaAbertura::janela() != QLatin1String("TlistaEsperaForm2"))
                     return;
                 frmlistaEsperaForm2::IDMedicoForm2 =
                     AgendaAbertura::valor(QStringLiteral("IDMedicoForm2")).toLongLong();
                 frmlistaEsperaForm2::IDDataForm2 = AgendaAbertura::valor(QStringLiteral("IDDataForm2")).toDate();
                 frmlistaEsperaForm2::IDConsultaForm2 =
                     AgendaAbertura::valor(QStringLiteral("IDConsultaForm2")).toLongLong();
             },
         .create = [] { return static_cast<QWidget *>(FormRegistry::into(frmlistaEsperaForm2::listaEsperaForm2)); },
         .after = {}});
    FormRegistry::add(QStringLiteral("TLocalizaPacienteEspera"),
                      FormRegistry::form(frmLocalizaPacienteEspera::LocalizaPacienteEspera));
}
