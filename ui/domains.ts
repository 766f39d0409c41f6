// Every group of screens the frame shows, in one list: the core's own (sign-in,
// settings), then each domain folder's declaration (its `index.ts`). Adding a
// view to a domain is done in that domain's folder alone.

import { books } from "./books";
import { company } from "./company";
import type { DomainDeclaration } from "./core/frame/domain";
import { settings } from "./core/settings";
import { signIn } from "./core/sign-in";
import { field } from "./field";
import { paperwork } from "./paperwork";
import { sales } from "./sales";

export const DOMAINS: readonly DomainDeclaration[] = [signIn, settings, company, sales, field, paperwork, books];
