// Fixture of the import check: the API client reaching up into a domain.
import { quoteMessages } from "../../sales/quote-messages";

export const tables = [quoteMessages];
