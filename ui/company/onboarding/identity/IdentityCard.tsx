// The directory's card: the establishment found, to confirm or correct.

import { useSubmit } from "../../../core/frame/forms/use-submit";
import { WarningNotice } from "../../../core/frame/forms/WarningNotice";
import { useFrame } from "../../../core/frame/frame-context";
import { legalFormLabel } from "../../../rules/identifiers/legal-forms";
import { identityFromCard, type ListedIdentity } from "./identity-form";
import { identityTexts as t } from "./identity-texts";

export interface IdentityCardProps {
  readonly identity: ListedIdentity;
  readonly siret: string;
  readonly onSaved: () => void;
  readonly onCorrect: () => void;
}

export function IdentityCard({ identity, siret, onSaved, onCorrect }: IdentityCardProps) {
  const { client } = useFrame();
  const save = useSubmit("general");
  const confirm = () =>
    save.run(
      async () => {
        await client.saveIdentity({ ...identityFromCard(identity, siret) });
        onSaved();
      },
      { leavesView: true },
    );
  return (
    <div className="identity-card-step">
      <article className="card identity-card">
        <p className="identity-card__name">{identity.legalName}</p>
        <p className="identity-card__address">
          {identity.addressLine1}
          {identity.addressLine2 && (
            <>
              <br />
              {identity.addressLine2}
            </>
          )}
          <br />
          {identity.postalCode} {identity.city}
        </p>
        {identity.legalFormCode && <p className="identity-card__form">{legalFormLabel(identity.legalFormCode)}</p>}
        <p className="identity-card__siret figures">
          {t.siretPrefix}
          {identity.siret ?? siret}
        </p>
      </article>
      <WarningNotice message={save.error} />
      <div className="button-row">
        <button type="button" className="button button--primary" disabled={save.busy} onClick={() => void confirm()}>
          {t.confirmCard}
        </button>
        <button type="button" className="button" disabled={save.busy} onClick={onCorrect}>
          {t.correct}
        </button>
      </div>
    </div>
  );
}
